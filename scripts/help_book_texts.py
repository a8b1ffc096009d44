"""The texts of the help book, French and German.

In a text, {m:N} stands for the menu path of command N ("Fichier > Sauvegarder...")
and {s:N} for string N of the program's table, both in the page's language;
@B{nom|Name} is a reference to a gross item (@Brut: / @Brutto:), and likewise
@D data, @I allowance, @d deduction, @T determinant, @C quantity and @E the
employer's data.
"""

# id, (French title, German title), (French text, German text),
# (what to do next, French and German), topic prefixes
CHAPTERS = [
    ("intro", ("Bienvenue", "Willkommen"),
     ("Ce programme établit les salaires d'une entreprise pour une année: un fichier de salaires par année. "
      "Le menu Fichier crée et ouvre les fichiers, le menu Entreprise tient l'entreprise, le menu Employés "
      "les employés et leurs salaires du mois, le menu Définitions les rubriques et les réglages. Chaque "
      "fenêtre a un bouton Aide qui ouvre sa page; F1 ouvre la page de la fenêtre active.",
      "Dieses Programm erstellt die Löhne einer Firma für ein Jahr: eine Lohndatei pro Jahr. Das Menü Datei "
      "erstellt und öffnet Dateien, das Menü Firma verwaltet die Firma, das Menü Mitarbeiter die Mitarbeiter "
      "und ihre Monatslöhne, das Menü Definitionen die Lohnarten und Einstellungen. Jedes Fenster hat eine "
      "Schaltfläche Hilfe, die seine Seite öffnet; F1 öffnet die Seite des aktiven Fensters."),
     ("Commencez par un nouveau fichier ({m:57600}) ou ouvrez celui de l'année ({m:57601}).",
      "Beginnen Sie mit einer neuen Datei ({m:57600}) oder öffnen Sie die Datei des Jahres ({m:57601})."),
     ["intro", "hid_help", "hid_app_", "hid_show_", "hid_refaittout", "hid_rubriquesedit", "hid_data_", "hidr_",
      "hid_window_all", "hidd_aboutbox", "hid_wnd", "hid_view_balloon", "hid_right", "hid_left", "hid_up",
      "hid_down", "hidw_", "hidd_info", "hidd_warning", "hid_testdebug", "hid_export_debug", "hidd_debug",
      "hid_spy", "hidd_spy", "hid_employ_debugdup", "hid_test_newsal", "hidd_clearlang", "hidd_badrelease",
      "hidd_wait", "hidd_askifsave", "hid_gencar"]),
    ("new_file", ("Nouveau fichier et entreprise", "Neue Datei und Firma"),
     ("{m:57600} crée le fichier de l'année à partir du modèle. Saisissez ensuite l'entreprise: {m:32793} (nom, "
      "adresse, banque, numéros de caisse), {m:32792} (taux AVS/AI/APG, AC, LAA, LPP et allocations "
      "familiales de l'année), {m:32825} et {m:32835}. {m:32836} fixe le dossier où les fichiers sont "
      "enregistrés.",
      "{m:57600} erstellt die Datei des Jahres aus dem Modell. Erfassen Sie dann die Firma: {m:32793} (Name, "
      "Adresse, Bank, Kassennummern), {m:32792} (Sätze AHV/IV/EO, ALV, UVG, BVG und Familienzulagen des "
      "Jahres), {m:32825} und {m:32835}. {m:32836} legt den Ordner fest, in dem die Dateien gespeichert "
      "werden."),
     ("Ensuite, saisissez les employés ({m:32775}).", "Erfassen Sie danach die Mitarbeiter ({m:32775})."),
     ["hidd_newsal", "hid_identite", "hidd_boss", "hid_coefficients", "hidd_coeff", "hid_setperiodes",
      "hidd_setperiodes", "hid_setferies", "hidd_setferies", "hidd_jferies", "hidd_reglages", "hidd_defglobal",
      "hid_options", "hid_option_", "hidd_workingdir", "hidd_aff_mess", "hidd_norvalemode", "hidd_modelchoise",
      "hid_file_", "hidd_fileprop", "hidd_usefile", "hidd_openold", "hidd_oldopen", "hid_fileprop",
      "hidd_entreprise", "hid_userassur", "hidd_renameass", "hidd_newass", "hid_setimpot", "hidd_setimpot",
      "menu_file", "hid_dd_norvale", "hid_cleanup", "hidd_newsalvk", "hid_userdata", "hidd_userdata",
      "hidd_userfields", "hidd_newfield", "hidd_field", "field_"]),
    ("employees", ("Employés", "Mitarbeiter"),
     ("{m:32775} ajoute un employé, {m:111} ouvre ses données: identité, engagement, salaire convenu, impôt à "
      "la source, LPP, allocations, certificat de salaire. Un employé qui quitte l'entreprise reçoit sa date "
      "de sortie et garde ses salaires; {m:32778} ne l'enlève que s'il n'a aucun salaire.",
      "{m:32775} fügt einen Mitarbeiter hinzu, {m:111} öffnet seine Daten: Personalien, Anstellung, "
      "vereinbarter Lohn, Quellensteuer, BVG, Zulagen, Lohnausweis. Ein Mitarbeiter, der die Firma "
      "verlässt, erhält sein Austrittsdatum und behält seine Löhne; {m:32778} entfernt ihn nur, wenn er "
      "keine Löhne hat."),
     ("Ensuite, faites le salaire du mois ({m:32779}).", "Erstellen Sie danach den Lohn des Monats ({m:32779})."),
     ["hid_employ", "hid_empl", "hidd_empl", "hidd_modempl", "hidd_suppr", "hidd_delete",
      "hid_maternite", "hidd_raison", "hid_groupes", "hidd_groupe"]),
    ("month", ("Salaires du mois et blocage", "Löhne des Monats und Sperre"),
     ("{m:32779} ouvre le salaire du mois de l'employé: heures, indemnités, allocations, déductions. Le "
      "programme calcule le brut, les cotisations et le net: pour 6'000.00 de salaire mensuel, AVS/AI/APG "
      "5.3 % = 318.00 et AC 1.1 % = 66.00 (l'AC jusqu'à 148'200.00 par an). {m:32823} fait le mois pour "
      "tous. Quand le mois est juste, {m:32854}: un salaire bloqué ne change plus; {m:32827} le rouvre.",
      "{m:32779} öffnet den Monatslohn des Mitarbeiters: Stunden, Zulagen, Abzüge. Das Programm berechnet "
      "Brutto, Beiträge und Netto: für 6'000.00 Monatslohn AHV/IV/EO 5.3 % = 318.00 und ALV 1.1 % = 66.00 "
      "(die ALV bis 148'200.00 im Jahr). {m:32823} erstellt den Monat für alle. Ist der Monat richtig, "
      "{m:32854}: ein gesperrter Lohn ändert nicht mehr; {m:32827} öffnet ihn wieder."),
     ("Ensuite, imprimez les fiches ({m:57607}) et payez ({m:32826}).",
      "Drucken Sie danach die Abrechnungen ({m:57607}) und zahlen Sie ({m:32826})."),
     ["hidd_sal_", "hid_toussalaires", "hidd_doall", "hid_bloque", "hid_debloque", "hid_refait", "hidd_refait",
      "hidd_corrige", "hidd_resume", "hidd_allsheet", "hid_reopen", "hidd_reopen", "hidd_show_diff",
      "hidd_remettrerub", "hidd_listremettre", "hidd_badformuls", "hid_setspecial", "hidd_defspecial",
      "hidd_salfiltre", "hidd_indfilter", "hidd_filtre", "hidd_sommemois", "hidd_sommeempl"]),
    ("slips", ("Fiches de salaire et listes", "Lohnabrechnungen und Listen"),
     ("{m:57607} imprime les fiches de salaire et les listes selon la présentation choisie, pour un mois, "
      "une période ou l'année, pour tous les employés ou un groupe. {m:32883} refait la dernière impression; "
      "{m:32776} montre les présentations du fichier.",
      "{m:57607} druckt Lohnabrechnungen und Listen nach der gewählten Präsentation, für einen Monat, eine "
      "Periode oder das Jahr, für alle Mitarbeiter oder eine Gruppe. {m:32883} wiederholt den letzten "
      "Druck; {m:32776} zeigt die Präsentationen der Datei."),
     ("Ensuite, payez les salaires ({m:32826}).", "Zahlen Sie danach die Löhne ({m:32826})."),
     ["hidd_printpres", "hidd_printflags", "hidd_pres", "hidd_typepres", "hidc_", "hidd_presnorv"]),
    ("payments", ("Paiements DTA/OPAE", "Zahlungen DTA/OPAE"),
     ("{m:32826} écrit le fichier de paiement des nets du mois pour la banque (DTA) ou la poste (OPAE). "
      "Choisissez la définition, le compte de l'entreprise, la période et la date de traitement; la liste "
      "suivante montre chaque paiement avant que le fichier soit écrit.",
      "{m:32826} schreibt die Zahlungsdatei der Nettolöhne des Monats für die Bank (DTA) oder die Post "
      "(OPAE). Wählen Sie Definition, Konto der Firma, Periode und Verarbeitungsdatum; die folgende Liste "
      "zeigt jede Zahlung, bevor die Datei geschrieben wird."),
     ("Ensuite, remettez le fichier à la banque, par son programme ou par {m:33025}.",
      "Übergeben Sie die Datei danach der Bank, über ihr Programm oder über {m:33025}."),
     ["hid_file_dta", "hidd_dta", "hidd_writedta", "hidd_defdta", "hidd_sendcrypto"]),
    ("transfer", ("Paiements électroniques", "Elektronische Zahlungen"),
     ("{m:33025} remet les fichiers de paiement écrits par {m:32826} au programme de transfert de la banque "
      "et reçoit les fichiers BVR. {m:33021} choisit le contrat de chaque compte, {m:33022} montre ce qui a "
      "été envoyé et reçu.",
      "{m:33025} übergibt die mit {m:32826} geschriebenen Zahlungsdateien dem Übermittlungsprogramm der Bank "
      "und empfängt die ESR-Dateien. {m:33021} wählt den Vertrag jedes Kontos, {m:33022} zeigt, was gesendet "
      "und empfangen wurde."),
     ("Ensuite, contrôlez le journal ({m:33022}).", "Prüfen Sie danach das Journal ({m:33022})."),
     ["hid_zav", "contrats", "opae-dta", "bvr", "zav-"]),
    ("posting", ("Comptabilisation et annulation", "Verbuchen und Rückgängig machen"),
     ("{m:32809} passe les salaires du mois en écritures dans la comptabilité, selon les comptes que "
      "{m:32808} donne à chaque rubrique. {m:32834} montre les écritures passées et retire celles d'une "
      "série déjà comptabilisée.",
      "{m:32809} überträgt die Löhne des Monats als Buchungen in die Buchhaltung, nach den Konten, die "
      "{m:32808} jeder Lohnart gibt. {m:32834} zeigt die übertragenen Buchungen und nimmt die einer schon "
      "verbuchten Serie zurück."),
     ("Ensuite, contrôlez les écritures dans la comptabilité.",
      "Prüfen Sie danach die Buchungen in der Buchhaltung."),
     ["hid_defcompta", "hidd_defcompta", "hid_file_compta", "hidd_docompta", "hid_undocpt", "hidd_nupost",
      "hidd_tstdbox", "hidd_setcompta", "hidd_main", "hidd_group", "hidd_tri", "hidd_visua", "hidd_defdate",
      "hidd_error", "hidd_setgroups", "hidd_remove", "hidd_avert", "hidd_ccode_tva", "hidd_unlocal",
      "hidd_setdistance", "hid_expmeroba"]),
    ("exports", ("Export AVS et autres exports", "AHV-Export und andere Exporte"),
     ("{m:32850} écrit la déclaration annuelle des salaires AVS pour la caisse de compensation. {m:32848} "
      "écrit les champs choisis dans un fichier texte, selon un modèle d'exportation.",
      "{m:32850} schreibt die jährliche AHV-Lohnmeldung für die Ausgleichskasse. {m:32848} schreibt die "
      "gewählten Felder nach einem Exportmodell in eine Textdatei."),
     ("Ensuite, envoyez le fichier à la caisse de compensation.",
      "Senden Sie die Datei danach der Ausgleichskasse."),
     ["hid_export", "hidd_expavskey", "hidd_exportavs", "hidd_defexport", "hidd_fieldchoise", "hid_employ_export"]),
    ("imports", ("Importations", "Importe"),
     ("{m:32840} lit des heures ou des montants d'un fichier texte dans les salaires du mois, selon une "
      "définition d'importation ({m:32841}: colonnes, séparateur, rubriques). Les employés inconnus sont "
      "proposés comme nouveaux.",
      "{m:32840} liest Stunden oder Beträge aus einer Textdatei in die Löhne des Monats, nach einer "
      "Importdefinition ({m:32841}: Spalten, Trennzeichen, Lohnarten). Unbekannte Mitarbeiter werden als "
      "neue angeboten."),
     ("Ensuite, contrôlez les salaires importés ({m:32779}).",
      "Prüfen Sie danach die importierten Löhne ({m:32779})."),
     ["hid_importsalaires", "hidd_importsalaires", "hid_defimport", "hidd_defimport", "hidd_doimport",
      "hidd_importask", "hidd_imp_", "hidd_def_sep"]),
    ("new_year", ("Nouvelle année", "Neues Jahr"),
     ("{m:32829} crée le fichier de l'année suivante à partir de celui de l'année écoulée: il reprend "
      "l'entreprise, les employés actifs, les rubriques et les présentations.",
      "{m:32829} erstellt die Datei des folgenden Jahres aus der Datei des vergangenen Jahres: sie übernimmt "
      "Firma, aktive Mitarbeiter, Lohnarten und Präsentationen."),
     ("Ensuite, contrôlez les taux de la nouvelle année ({m:32792}).",
      "Prüfen Sie danach die Sätze des neuen Jahres ({m:32792})."),
     ["hid_file_reopen", "hid_file_mru"]),
    ("backup", ("Sauvegarde et restauration", "Sicherung und Wiederherstellung"),
     ("{m:32885} copie le fichier dans une sauvegarde compressée, sur un support amovible, par e-mail ou "
      "dans un autre dossier; {m:32886} la remet à sa place. Gardez une sauvegarde par mois hors de "
      "l'ordinateur. {m:32982} ouvre un fichier reçu du support.",
      "{m:32885} kopiert die Datei in eine komprimierte Sicherung, auf einen Wechseldatenträger, per E-Mail "
      "oder in einen anderen Ordner; {m:32886} setzt sie zurück. Bewahren Sie eine Sicherung pro Monat "
      "ausserhalb des Computers auf. {m:32982} öffnet eine vom Support erhaltene Datei."),
     ("Ensuite, rangez le support de sauvegarde en lieu sûr.",
      "Bewahren Sie den Sicherungsdatenträger danach sicher auf."),
     ["hid_file_backup", "hid_file_restore", "hidd_savedst", "hidd_loadsrc", "hidd_loadid", "hidd_sos",
      "hid_file_opensos", "hidd_opensosmru", "hidd_multichoise", "hidd_description", "hidd_sendmail",
      "hidd_backuptext", "hidr_backuptext"]),
    ("passwords", ("Mots de passe", "Passwörter"),
     ("{m:32805} protège le fichier: un mot de passe pour la consultation, un pour la modification et un "
      "pour le mode complet. Sans le mot de passe, le fichier ne s'ouvre pas: notez-le en lieu sûr.",
      "{m:32805} schützt die Datei: ein Passwort zum Ansehen, eines zum Ändern und eines für den "
      "vollständigen Modus. Ohne Passwort öffnet sich die Datei nicht: bewahren Sie es sicher auf."),
     ("Ensuite, enregistrez le fichier ({m:57603}).", "Speichern Sie danach die Datei ({m:57603})."),
     ["hid_motspasse", "hidd_motspasse", "hidd_getpasse"]),
    ("items", ("Rubriques et calculs", "Lohnarten und Berechnungen"),
     ("{m:32807} ouvre l'éditeur des rubriques: données, indemnités, déductions et bases. Une rubrique "
      "calculée a un calcul écrit dans le langage de calcul; la page Mots-clés donne un exemple de chaque "
      "mot-clé. Exemple du modèle: @B{Base AVS|AHV-Basis} * @D{Taux AVS/AI/APG|Satz AHV/IV/EO}% donne la "
      "cotisation AVS/AI/APG (6'000.00 à 5.3 % = 318.00).",
      "{m:32807} öffnet den Lohnarteneditor: Daten, Zulagen, Abzüge und Basen. Eine berechnete Lohnart hat "
      "eine Berechnung in der Berechnungssprache; die Seite Schlüsselwörter gibt zu jedem Schlüsselwort ein "
      "Beispiel. Beispiel aus dem Modell: @B{Base AVS|AHV-Basis} * @D{Taux AVS/AI/APG|Satz AHV/IV/EO}% "
      "ergibt den AHV/IV/EO-Beitrag (6'000.00 zu 5.3 % = 318.00)."),
     ("Ensuite, refaites les salaires du mois ({m:32823}).",
      "Berechnen Sie danach die Löhne des Monats neu ({m:32823})."),
     ["hid_rubriques", "hidd_rubriques", "hidd_def_", "hid_motsclefs", "hidd_calc"]),
    ("designer", ("Présentations et dessinateur", "Präsentationen und Zeichner"),
     ("{m:32777} ouvre le dessinateur de la présentation: placez textes, champs, cadres, lignes et images "
      "sur la page avec la palette, réglez leur aspect avec la barre de style et alignez-les avec les "
      "commandes de sélection. Terminer enregistre la présentation, Annuler la laisse telle quelle.",
      "{m:32777} öffnet den Zeichner der Präsentation: platzieren Sie Texte, Felder, Rahmen, Linien und "
      "Bilder mit der Palette auf der Seite, stellen Sie ihr Aussehen mit der Stilleiste ein und richten "
      "Sie sie mit den Auswahlbefehlen aus. Beenden speichert die Präsentation, Abbrechen lässt sie "
      "unverändert."),
     ("Ensuite, imprimez avec la présentation ({m:57607}).", "Drucken Sie danach mit der Präsentation ({m:57607})."),
     ["hid_palette", "hid_style", "hid_seloper", "hid_draw", "hid_data_draw", "hid_view", "hid_edit",
      "hidd_aspect", "hidd_daspect", "hidd_format", "hidd_leftruler", "hidd_topruler", "hidd_grid",
      "hid_editpres", "hidd_sal4text", "hidr_sal4text"]),
    ("install", ("Installation", "Installation"),
     ("Le programme d'installation copie le programme, ce livre d'aide et un exemple. Lancez « install » "
      "depuis le jeu d'installation; il demande le dossier du programme et celui des documents, puis montre "
      "ce qu'il a installé. Réinstaller par-dessus une installation la met à jour et garde vos fichiers; "
      "« uninstall » dans le dossier du programme l'enlève.",
      "Das Installationsprogramm kopiert das Programm, dieses Hilfebuch und ein Beispiel. Starten Sie "
      "«install» aus dem Installationssatz; es fragt nach dem Programmordner und dem Dokumentenordner und "
      "zeigt dann, was es installiert hat. Erneutes Installieren über eine Installation aktualisiert sie "
      "und behält Ihre Dateien; «uninstall» im Programmordner entfernt sie."),
     ("Ensuite, lancez le programme et créez le fichier de l'année ({m:57600}).",
      "Starten Sie danach das Programm und erstellen Sie die Datei des Jahres ({m:57600})."),
     ["install"]),
    ("assist", ("Assistance par Internet", "Internet-Unterstützung"),
     ("{m:32856} démarre le programme d'assistance, quand le support vous le demande au téléphone. Il lit "
      "sa configuration sur le serveur du support, montre la page d'accueil et, après votre accord, "
      "télécharge le programme de prise en main à distance, le vérifie et le lance. Il ne lance rien que le "
      "serveur du support n'ait signé.",
      "{m:32856} startet das Hilfsprogramm, wenn der Support Sie am Telefon darum bittet. Es liest seine "
      "Konfiguration vom Server des Supports, zeigt die Willkommensseite und lädt nach Ihrer Zustimmung das "
      "Fernwartungsprogramm herunter, prüft es und startet es. Es startet nichts, was der Server des "
      "Supports nicht signiert hat."),
     ("Ensuite, suivez les indications du support.", "Folgen Sie danach den Anweisungen des Supports."),
     ["assist", "hid_help_deskshare"]),
]

# The pages with a text of their own: (French, German) what the window is for.
TOPIC_TEXT = {
    "zav-usage": (
        "Le programme demande s'il doit remettre ses fichiers de paiement au programme de transfert de la "
        "banque. Oui: chaque fichier DTA ou OPAE écrit par {m:32826} est proposé à l'envoi selon le contrat "
        "du compte; Non: vous remettez vous-même les fichiers à la banque. Cochez la case pour que la même "
        "réponse vaille aussi pour les autres programmes de l'ordinateur. Fermer la fenêtre sans répondre "
        "vaut Non pour cette fois et ne retient rien.",
        "Das Programm fragt, ob es seine Zahlungsdateien dem Übermittlungsprogramm der Bank übergeben soll. "
        "Ja: jede mit {m:32826} geschriebene DTA- oder OPAE-Datei wird nach dem Vertrag des Kontos zum "
        "Senden angeboten; Nein: Sie übergeben die Dateien selbst der Bank. Kreuzen Sie das Feld an, damit "
        "die gleiche Antwort auch für die anderen Programme des Computers gilt. Schliessen ohne Antwort gilt "
        "diesmal als Nein und speichert nichts."),
    "zav-nocontract": (
        "Le fichier de paiement vient d'être écrit, mais aucun contrat ne peut l'envoyer: le compte de "
        "l'entreprise n'a pas de contrat de transfert. Son chemin est copié dans le presse-papiers: collez-le "
        "dans le programme de la banque pour l'envoyer vous-même. Marquez-le comme envoyé pour qu'il ne soit "
        "plus proposé, ou ouvrez les contrats ({m:33021}) pour en choisir un pour ce compte, par exemple le "
        "contrat e-banking de l'IBAN CH93 0076 2011 6238 5295 7.",
        "Die Zahlungsdatei wurde eben geschrieben, aber kein Vertrag kann sie senden: das Konto der Firma hat "
        "keinen Übermittlungsvertrag. Ihr Pfad ist in die Zwischenablage kopiert: fügen Sie ihn im Programm "
        "der Bank ein, um sie selbst zu senden. Markieren Sie sie als gesendet, damit sie nicht mehr "
        "angeboten wird, oder öffnen Sie die Verträge ({m:33021}), um einen für dieses Konto zu wählen, zum "
        "Beispiel den E-Banking-Vertrag der IBAN CH93 0076 2011 6238 5295 7."),
    "zav-password": (
        "Le dossier des contrats de paiement est protégé: tapez son mot de passe d'accès pour voir ou changer "
        "les contrats. Un mot de passe faux est signalé et la fenêtre reste ouverte pour un nouvel essai. Le "
        "mot de passe n'est jamais montré ni gardé en clair. Sans lui, les contrats restent fermés: demandez-le "
        "à la personne qui l'a fixé.",
        "Der Ordner der Zahlungsverträge ist geschützt: tippen Sie sein Zugangspasswort, um die Verträge zu "
        "sehen oder zu ändern. Ein falsches Passwort wird gemeldet und das Fenster bleibt für einen neuen "
        "Versuch offen. Das Passwort wird nie angezeigt und nie im Klartext gespeichert. Ohne es bleiben die "
        "Verträge verschlossen: fragen Sie die Person, die es festgelegt hat."),
    "zav-newpassword": (
        "Fixe le mot de passe d'accès du dossier des contrats de paiement: tapez-le deux fois, par exemple "
        "« Paie-2027! » dans les deux champs; OK n'est possible que si les deux sont identiques. Laisser les "
        "deux champs vides enlève la protection. Choisissez un mot de passe que seules les personnes qui "
        "paient les salaires connaissent, et notez-le en lieu sûr.",
        "Legt das Zugangspasswort des Ordners der Zahlungsverträge fest: tippen Sie es zweimal, zum Beispiel "
        "«Lohn-2027!» in beide Felder; OK ist nur möglich, wenn beide gleich sind. Beide Felder leer lassen "
        "entfernt den Schutz. Wählen Sie ein Passwort, das nur die Personen kennen, die die Löhne zahlen, und "
        "bewahren Sie es sicher auf."),
    "hidr_salairestype": (
        "La fenêtre du fichier de salaires: à gauche les employés par nom, à droite le tableau général, une "
        "colonne par mois: chaque case est le salaire d'un employé pour un mois. Les lignes TOTAL et le nombre de salaires closent chaque colonne. Un clic choisit l'employé "
        "et le mois pour les commandes du menu Employés; un double-clic ouvre le salaire du mois "
        "({m:32779}).",
        "Das Fenster der Lohndatei: links die Mitarbeiter nach Namen, rechts die Gesamttabelle, eine Spalte "
        "pro Monat: jedes Feld ist der Lohn eines Mitarbeiters für einen Monat. Die Zeilen TOTAL und die Anzahl Löhne schliessen jede Spalte ab. Ein Klick wählt "
        "Mitarbeiter und Monat für die Befehle des Menüs Mitarbeiter; ein Doppelklick öffnet den Lohn des "
        "Monats ({m:32779})."),
    "hid_help_usingnorv": (
        "La fenêtre d'aide montre à gauche le sommaire du livre et à droite la page. Tapez des mots dans "
        "le champ de recherche: le sommaire ne garde que les pages qui les contiennent tous; effacez-les "
        "pour revoir le sommaire. Les boutons < et > reviennent aux pages déjà vues. Dans le programme, "
        "F1 et le bouton Aide de chaque fenêtre ouvrent la page de cette fenêtre; {m:32865} ouvre cette page.",
        "Das Hilfefenster zeigt links das Inhaltsverzeichnis des Buchs und rechts die Seite. Tippen Sie "
        "Wörter in das Suchfeld: das Verzeichnis behält nur die Seiten, die alle enthalten; löschen Sie "
        "sie, um das Verzeichnis wieder zu sehen. Die Schaltflächen < und > führen zu schon gesehenen "
        "Seiten zurück. Im Programm öffnen F1 und die Schaltfläche Hilfe jedes Fensters die Seite dieses "
        "Fensters; {m:32865} öffnet diese Seite."),
    "hid_help_nouveau": (
        "Nouveautés de cette version: un livre d'aide en français et en allemand, ouvert par F1 et par le "
        "bouton Aide de chaque fenêtre; les paiements électroniques ({m:33025}); l'exportation AVS avec le "
        "numéro AVS à 13 chiffres ({m:32850}); les fiches de salaire qui montrent la base et le taux de "
        "chaque cotisation; les mots de passe enregistrés sous une forme qui ne peut pas être relue.",
        "Neuigkeiten dieser Version: ein Hilfebuch auf Französisch und Deutsch, geöffnet mit F1 und der "
        "Schaltfläche Hilfe jedes Fensters; die elektronischen Zahlungen ({m:33025}); der AHV-Export mit der "
        "13-stelligen AHV-Nummer ({m:32850}); Lohnabrechnungen, die Basis und Satz jedes Beitrags zeigen; "
        "Passwörter, die in einer nicht lesbaren Form gespeichert werden."),
    "hidd_newsal": (
        "Crée le fichier de salaires d'une année à partir du modèle suisse, qui apporte les "
        "rubriques, les taux de l'année (AVS/AI/APG 5.3 %, AC 1.1 % jusqu'à 148'200.00), les "
        "présentations et la définition de paiement. Choisissez l'année, par exemple 2027, le nom "
        "du nouveau fichier (Parcourir... choisit le dossier) et les périodes: « comme dans le "
        "modèle », 12 mois pour des salaires mensuels, 13 mois quand le 13e salaire a sa propre "
        "période, 15 jours, 10 jours ou 1 semaine. Créer ouvre le fichier.\n\nEnsuite, saisissez "
        "l'identité de l'entreprise ({m:32793}) et ses taux ({m:32792}).",
        "Erstellt die Lohndatei eines Jahres aus dem Schweizer Modell, das die Lohnarten, die "
        "Sätze des Jahres (AHV/IV/EO 5.3 %, ALV 1.1 % bis 148'200.00), die Präsentationen und die "
        "Zahlungsdefinition mitbringt. Wählen Sie das Jahr, zum Beispiel 2027, den Namen der neuen"
        " Datei (Durchsuchen... wählt den Ordner) und die Perioden: «wie im Modell», 12 Monate für"
        " Monatslöhne, 13 Monate, wenn der 13. Monatslohn eine eigene Periode hat, 15 Tage, 10 "
        "Tage oder 1 Woche. Erstellen öffnet die Datei.\n\nErfassen Sie danach die Identität der "
        "Firma ({m:32793}) und ihre Sätze ({m:32792})."),
    "hid_identite": (
        "L'identité de l'entreprise, pour toute l'année. Raison sociale, adresse, NPA et localité "
        "figurent en tête des fiches de salaire et comme donneur d'ordre des paiements. La caisse "
        "AVS est la caisse de compensation à laquelle l'entreprise est affiliée; la colonne de "
        "droite porte son numéro d'affilié (par exemple 123.456), repris dans la déclaration "
        "annuelle des salaires AVS. L'IBAN de l'entreprise (CH93 0076 2011 6238 5295 7) ou son "
        "compte postal, avec le clearing de sa banque, est le compte d'où partent les salaires: "
        "sans lui, aucun fichier de paiement ne peut être écrit. « Paiements électroniques » dit "
        "si les fichiers de paiement sont remis au programme de transfert de la banque.\n\nEnsuite, "
        "contrôlez les taux de l'année ({m:32792}).",
        "Die Identität der Firma, für das ganze Jahr. Firmenname, Adresse, PLZ und Ort stehen oben"
        " auf den Lohnabrechnungen und als Auftraggeber der Zahlungen. Die AHV-Ausgleichskasse ist"
        " die Kasse, der die Firma angeschlossen ist; die rechte Spalte trägt ihre "
        "Abrechnungsnummer (zum Beispiel 123.456), die in die jährliche AHV-Lohnmeldung übernommen"
        " wird. Die IBAN der Firma (CH93 0076 2011 6238 5295 7) oder ihr Postkonto, mit dem "
        "Clearing ihrer Bank, ist das Konto, von dem die Löhne ausgehen: ohne es kann keine "
        "Zahlungsdatei geschrieben werden. «Elektronische Zahlungen» sagt, ob die Zahlungsdateien "
        "dem Übermittlungsprogramm der Bank übergeben werden.\n\nPrüfen Sie danach die Sätze des "
        "Jahres ({m:32792})."),
    "hid_coefficients": (
        "Les taux et plafonds de l'année pour toute l'entreprise; la colonne de gauche vaut pour "
        "l'employé, celle de droite pour l'employeur. Taux AVS/AI/APG: 5.3 % chacun (10.6 % en "
        "tout) du salaire soumis. Taux AC: 1.1 % chacun, jusqu'au salaire annuel maximal AC de "
        "148'200.00; au-delà, plus de cotisation. Taux AANP: la prime de l'assurance accidents non"
        " professionnels que l'employé paie, selon son assureur (par exemple 1.25), jusqu'au "
        "salaire annuel maximal LAA de 148'200.00; elle ne concerne que les employés qui "
        "travaillent au moins 8 heures par semaine. Taux allocations familiales: la cotisation de "
        "l'employeur à la caisse d'allocations familiales de son canton (par exemple 2.0). "
        "Majoration des heures supplémentaires: 25 % selon le Code des obligations, sauf accord "
        "écrit.\n\nLe modèle donne ces valeurs; à chaque nouvelle année, comparez-les avec les "
        "circulaires de votre caisse AVS et de votre assureur, puis refaites les salaires "
        "({m:32823}).",
        "Die Sätze und Höchstbeträge des Jahres für die ganze Firma; die linke Spalte gilt für den"
        " Mitarbeiter, die rechte für den Arbeitgeber. Satz AHV/IV/EO: je 5.3 % (zusammen 10.6 %) "
        "des pflichtigen Lohns. Satz ALV: je 1.1 %, bis zum ALV-Höchstlohn von 148'200.00 im Jahr;"
        " darüber kein Beitrag mehr. Satz NBU: die Prämie der Nichtberufsunfallversicherung, die "
        "der Mitarbeiter zahlt, nach seinem Versicherer (zum Beispiel 1.25), bis zum "
        "UVG-Höchstlohn von 148'200.00; sie betrifft nur Mitarbeiter, die mindestens 8 Stunden pro"
        " Woche arbeiten. Satz Familienausgleichskasse: der Beitrag des Arbeitgebers an die "
        "Familienausgleichskasse seines Kantons (zum Beispiel 2.0). Zuschlag Überstunden: 25 % "
        "nach Obligationenrecht, ausser schriftlich anders vereinbart.\n\nDas Modell gibt diese "
        "Werte vor; vergleichen Sie sie jedes neue Jahr mit den Rundschreiben Ihrer AHV-Kasse und "
        "Ihres Versicherers und berechnen Sie danach die Löhne neu ({m:32823})."),
    "hid_empl_mod": (
        "Les données de l'employé choisi: ce qui ne change pas d'un mois à l'autre et sert au "
        "calcul de chaque salaire. Une valeur saisie vaut dès le mois affiché et pour les mois "
        "suivants; les mois déjà payés gardent la leur.\n\nPage Identité: nom, prénom, adresse, NPA "
        "et localité (pour la fiche de salaire et le paiement); N° AVS à 13 chiffres, par exemple "
        "756.1234.5678.97, contrôlé par son chiffre final et repris dans la déclaration des "
        "salaires AVS; date de naissance, qui fixe le début des cotisations AVS (dès le 1er "
        "janvier qui suit les 17 ans), la fin de la cotisation AC (âge de référence: 65 ans) et la"
        " tranche d'âge LPP; sexe, état civil, nationalité et langue de la fiche; dates d'entrée "
        "et de sortie, qui limitent les salaires au temps d'engagement (entrée le 16.03.2027: le "
        "salaire de mars compte 15 jours sur 30).\n\nPage Engagement: groupe; catégorie de personnel"
        " et code de ventilation pour la caisse AVS; taux d'occupation (100 pour un plein temps, "
        "50 pour un mi-temps); IBAN (CH93 0076 2011 6238 5295 7) ou compte postal où le net est "
        "viré; salaire mensuel convenu (6000) ou taux horaire convenu (32.50); taux de l'indemnité"
        " de vacances d'un salarié à l'heure (8.33 pour quatre semaines, 10.64 pour cinq); période"
        " où le 13e salaire est payé; caisse LPP et caisse maladie qui fixent les taux de leurs "
        "cotisations; barème de l'impôt à la source (par exemple A0N pour une personne seule sans "
        "enfant) pour un employé étranger sans permis C.\n\nEnsuite, OK enregistre; faites le "
        "salaire du mois ({m:32779}).",
        "Die Daten des gewählten Mitarbeiters: was von Monat zu Monat gleich bleibt und der "
        "Berechnung jedes Lohns dient. Ein erfasster Wert gilt ab dem angezeigten Monat und für "
        "die folgenden; bereits bezahlte Monate behalten ihren.\n\nSeite Personalien: Name, Vorname,"
        " Adresse, PLZ und Ort (für Lohnabrechnung und Zahlung); 13-stellige AHV-Nummer, zum "
        "Beispiel 756.1234.5678.97, mit ihrer Prüfziffer kontrolliert und in die AHV-Lohnmeldung "
        "übernommen; Geburtsdatum, das den Beginn der AHV-Beiträge (ab 1. Januar nach dem 17. "
        "Geburtstag), das Ende des ALV-Beitrags (Referenzalter 65) und die BVG-Altersstufe "
        "festlegt; Geschlecht, Zivilstand, Nationalität und Sprache der Abrechnung; Ein- und "
        "Austrittsdatum, die die Löhne auf die Anstellungszeit begrenzen (Eintritt am 16.03.2027: "
        "der März-Lohn zählt 15 von 30 Tagen).\n\nSeite Anstellung: Gruppe; Personalkategorie und "
        "Aufteilungscode für die AHV-Kasse; Beschäftigungsgrad (100 für Vollzeit, 50 für "
        "halbtags); IBAN (CH93 0076 2011 6238 5295 7) oder Postkonto, auf das das Netto überwiesen"
        " wird; vereinbarter Monatslohn (6000) oder vereinbarter Stundenlohn (32.50); Satz der "
        "Ferienentschädigung eines Stundenlöhners (8.33 für vier Wochen, 10.64 für fünf); Periode,"
        " in der der 13. Monatslohn bezahlt wird; BVG- und Krankentaggeldkasse, die die Sätze "
        "ihrer Beiträge festlegen; Quellensteuertarif (zum Beispiel A0N für eine alleinstehende "
        "Person ohne Kinder) für einen ausländischen Mitarbeiter ohne Niederlassungsbewilligung C."
        "\n\nDanach speichert OK; erstellen Sie den Lohn des Monats ({m:32779})."),
    "hid_employ_nouveau": (
        "Ajoute un employé et ouvre ses données à la page de l'identité. Saisissez au moins le "
        "nom, le N° AVS à 13 chiffres (756.1234.5678.97, contrôlé par son chiffre final), la date "
        "de naissance, la date d'entrée et, page Engagement, le salaire mensuel convenu (6000) ou "
        "le taux horaire (32.50), le taux d'occupation et l'IBAN du compte de salaire. Le numéro "
        "de l'employé est proposé; un employé qui entre en cours de mois reçoit un salaire au "
        "prorata des jours.\n\nEnsuite, OK enregistre l'employé; faites son salaire du mois "
        "({m:32779}).",
        "Fügt einen Mitarbeiter hinzu und öffnet seine Daten auf der Seite der Personalien. "
        "Erfassen Sie mindestens Name, 13-stellige AHV-Nummer (756.1234.5678.97, mit der "
        "Prüfziffer kontrolliert), Geburtsdatum, Eintrittsdatum und auf der Seite Anstellung den "
        "vereinbarten Monatslohn (6000) oder Stundenlohn (32.50), den Beschäftigungsgrad und die "
        "IBAN des Lohnkontos. Die Nummer des Mitarbeiters wird vorgeschlagen; ein Mitarbeiter, der"
        " im Laufe des Monats eintritt, erhält einen Lohn anteilig nach Tagen.\n\nDanach speichert "
        "OK den Mitarbeiter; erstellen Sie seinen Lohn des Monats ({m:32779})."),
    "hidd_modempl": (
        "Des données de cet employé sont déjà enregistrées pour un mois plus récent que celui que "
        "vous modifiez: par exemple vous ouvrez ses données en mars alors qu'un nouveau salaire "
        "convenu vaut dès mai. Editer change les données dès le mois affiché; les mois suivants "
        "gardent leurs propres valeurs saisies. Consulter montre les données du mois sans rien "
        "changer, par exemple pour vérifier le taux d'occupation qui a servi au salaire de mars.\n\n"
        "Ensuite, refaites les salaires des mois touchés ({m:32823}).",
        "Für diesen Mitarbeiter sind schon Daten für einen späteren Monat gespeichert als den, den"
        " Sie ändern: zum Beispiel öffnen Sie seine Daten im März, während ein neuer vereinbarter "
        "Lohn ab Mai gilt. Bearbeiten ändert die Daten ab dem angezeigten Monat; die folgenden "
        "Monate behalten ihre eigenen erfassten Werte. Ansehen zeigt die Daten des Monats ohne "
        "Änderung, zum Beispiel um den Beschäftigungsgrad zu prüfen, der für den März-Lohn galt.\n\n"
        "Berechnen Sie danach die Löhne der betroffenen Monate neu ({m:32823})."),
    "hid_empl_salaire": (
        "Le salaire du mois de l'employé, en deux pages; le titre nomme l'employé et le mois. Les "
        "montants calculés (bases, cotisations, net, montant à payer) se mettent à jour à chaque "
        "saisie.\n\nPage Salaire, les indemnités: salaire mensuel (repris du salaire convenu, au "
        "prorata des jours d'engagement); salaire horaire (tapez les heures, par exemple 162.5 à "
        "32.50 = 5'281.25); indemnité de vacances des salariés à l'heure (8.33 % du salaire "
        "horaire); 13e salaire (un douzième du salaire de l'année, payé dans la période choisie "
        "dans les données de l'employé); heures supplémentaires, majorées de 25 %; gratification "
        "ou bonus; allocations pour enfants et de formation (tapez le nombre d'enfants; elles ne "
        "sont pas soumises à l'AVS); allocation de naissance; indemnités journalières d'une "
        "assurance, non soumises à l'AVS.\n\nPage Déductions: AVS/AI/APG 5.3 % du salaire soumis; AC"
        " 1.1 % jusqu'à 148'200.00 par an (plus rien au-delà, ni après 65 ans); AANP au taux de "
        "l'assurance accidents, jusqu'à 148'200.00; LPP selon la caisse et l'âge, sur le salaire "
        "coordonné; indemnités journalières maladie; impôt à la source selon le barème; avance sur"
        " salaire à retenir. Exemple: 6'000.00 bruts donnent AVS/AI/APG 318.00 et AC 66.00.\n\n"
        "Ensuite, quand le mois est juste, bloquez-le ({m:32854}) et imprimez les fiches.",
        "Der Lohn des Monats des Mitarbeiters, auf zwei Seiten; der Titel nennt Mitarbeiter und "
        "Monat. Die berechneten Beträge (Basen, Beiträge, Netto, Auszahlung) werden bei jeder "
        "Eingabe nachgeführt.\n\nSeite Lohn, die Zulagen: Monatslohn (aus dem vereinbarten Lohn, "
        "anteilig nach Anstellungstagen); Stundenlohn (tippen Sie die Stunden, zum Beispiel 162.5 "
        "zu 32.50 = 5'281.25); Ferienentschädigung der Stundenlöhner (8.33 % des Stundenlohns); "
        "13. Monatslohn (ein Zwölftel des Jahreslohns, in der in den Daten des Mitarbeiters "
        "gewählten Periode bezahlt); Überstunden mit 25 % Zuschlag; Gratifikation oder Bonus; "
        "Kinder- und Ausbildungszulagen (tippen Sie die Anzahl Kinder; sie sind nicht "
        "AHV-pflichtig); Geburtszulage; Taggelder einer Versicherung, nicht AHV-pflichtig.\n\nSeite "
        "Abzüge: AHV/IV/EO 5.3 % des pflichtigen Lohns; ALV 1.1 % bis 148'200.00 im Jahr (darüber "
        "und nach 65 nichts mehr); NBU zum Satz des Unfallversicherers, bis 148'200.00; BVG nach "
        "Kasse und Alter, auf dem koordinierten Lohn; Krankentaggeld; Quellensteuer nach Tarif; "
        "zurückzubehaltender Lohnvorschuss. Beispiel: 6'000.00 brutto ergeben AHV/IV/EO 318.00 und"
        " ALV 66.00.\n\nDanach, wenn der Monat stimmt, sperren Sie ihn ({m:32854}) und drucken Sie "
        "die Abrechnungen."),
    "hid_file_dta": (
        "Paie les salaires d'une période. Choisissez la définition de paiement (Configurer... la modifie), "
        "le compte de l'entreprise qui paie, la période, le groupe et la date de traitement. « Refait des "
        "paiements déjà générés » reprend les salaires déjà payés. OK ouvre la liste des paiements.",
        "Zahlt die Löhne einer Periode. Wählen Sie die Zahlungsdefinition (Konfigurieren... ändert sie), das "
        "zahlende Konto der Firma, die Periode, die Gruppe und das Verarbeitungsdatum. «Bereits erzeugte "
        "Zahlungen neu erstellen» nimmt schon bezahlte Löhne wieder auf. OK öffnet die Liste der Zahlungen."),
    "hidd_writedta": (
        "La liste des paiements qui seront écrits, avec le nombre et le total des paiements DTA et OPAE. "
        "Décochez ceux qui ne doivent pas partir (< Tous, < Aucun); DTA... ou OPAE... écrit le fichier pour "
        "la banque ou pour la poste.",
        "Die Liste der Zahlungen, die geschrieben werden, mit Anzahl und Total der DTA- und OPAE-Zahlungen. "
        "Entfernen Sie das Häkchen bei denen, die nicht gehen sollen (< Alle, < Keine); DTA... oder OPAE... "
        "schreibt die Datei für die Bank oder für die Post."),
    "hidd_defdta": (
        "Une définition de paiement: qui paie (le payeur DTA ou OPAE), qui reçoit (nom, adresse, compte et "
        "banque de l'employé), le montant (un calcul, en général le montant à payer) et la communication. "
        "« Regroupe sur même destinataire » fait un seul paiement par destinataire.",
        "Eine Zahlungsdefinition: wer zahlt (der DTA- oder OPAE-Zahler), wer empfängt (Name, Adresse, Konto "
        "und Bank des Mitarbeiters), der Betrag (eine Berechnung, meist der Auszahlungsbetrag) und die "
        "Mitteilung. «Auf denselben Empfänger zusammenfassen» macht eine Zahlung pro Empfänger."),
    "hid_file_compta": (
        "Comptabilise les salaires d'un mois: choisissez le mois, le groupe, la date de comptabilisation et "
        "le numéro de pièce. OK passe les écritures définies par {m:32808} à la bibliothèque de "
        "comptabilisation, qui les contrôle et demande le fichier comptable.",
        "Verbucht die Löhne eines Monats: wählen Sie Monat, Gruppe, Buchungsdatum und Belegnummer. OK "
        "übergibt die mit {m:32808} definierten Buchungen der Buchungsbibliothek, die sie prüft und nach der "
        "Buchhaltungsdatei fragt."),
    "hidd_defcompta2": (
        "Les comptes de chaque rubrique pour la comptabilisation des salaires: compte au débit et "
        "au crédit, code TVA et code analytique, pour la part de l'employé et pour celle de "
        "l'employeur. Exemple: salaire mensuel au débit 5000 (charges de salaires) et au crédit "
        "2270 (salaires à payer); cotisation AVS de l'employé au débit 2270 et au crédit 2271 "
        "(caisse AVS). « Écritures pour » regroupe les écritures pour le total des employés, pour "
        "chaque employé ou par groupe. Le libellé est le texte de l'écriture; la comptabilisation "
        "sécurisée passe par des fichiers d'échange numérotés (SALnnnnn.TXT) dans le dossier de la"
        " comptabilité. Une rubrique sans compte n'est pas comptabilisée.\n\nEnsuite, comptabilisez "
        "le mois ({m:32809}).",
        "Die Konten jeder Lohnart für die Verbuchung der Löhne: Soll- und Haben-Konto, MWST-Code "
        "und Kostenstelle, für den Anteil des Mitarbeiters und den des Arbeitgebers. Beispiel: "
        "Monatslohn im Soll 5000 (Lohnaufwand) und im Haben 2270 (Lohnverbindlichkeiten); "
        "AHV-Beitrag des Mitarbeiters im Soll 2270 und im Haben 2271 (AHV-Kasse). «Buchungen für» "
        "fasst die Buchungen für das Total der Mitarbeiter, für jeden Mitarbeiter oder pro Gruppe "
        "zusammen. Der Buchungstext ist der Text der Buchung; die gesicherte Verbuchung geht über "
        "nummerierte Austauschdateien (SALnnnnn.TXT) im Ordner der Buchhaltung. Eine Lohnart ohne "
        "Konto wird nicht verbucht.\n\nVerbuchen Sie danach den Monat ({m:32809})."),
    "hidd_main": (
        "Les écritures des salaires sont prêtes pour la comptabilité: la fenêtre montre la série, "
        "le nombre d'écritures et leur total, et propose la date de comptabilisation, par exemple "
        "31.03.2027 pour les salaires de mars. Définir... règle le regroupement des écritures (par"
        " exemple une seule écriture pour toutes les cotisations AVS du mois au lieu d'une par "
        "employé); Visualiser... montre les écritures telles qu'elles seront passées; "
        "Comptabiliser les remet à la comptabilité.\n\nEnsuite, contrôlez dans la comptabilité que "
        "le compte des salaires à payer se solde après le paiement.",
        "Die Buchungen der Löhne sind für die Buchhaltung bereit: das Fenster zeigt die Serie, die"
        " Anzahl Buchungen und ihr Total und schlägt das Buchungsdatum vor, zum Beispiel "
        "31.03.2027 für die März-Löhne. Definieren... stellt die Gruppierung der Buchungen ein "
        "(zum Beispiel eine einzige Buchung für alle AHV-Beiträge des Monats statt einer pro "
        "Mitarbeiter); Anzeigen... zeigt die Buchungen, wie sie übertragen werden; Verbuchen "
        "übergibt sie der Buchhaltung.\n\nPrüfen Sie danach in der Buchhaltung, dass das Konto der "
        "Lohnverbindlichkeiten nach der Zahlung ausgeglichen ist."),
    "hidd_expavskey": (
        "L'exportation pour l'AVS écrit la déclaration des salaires de l'année pour la caisse de "
        "compensation: numéro d'employeur, raison sociale, adresse, NPA et localité, code de ventilation "
        "(deux caractères, par exemple 01) et catégorie de personnel. Chaque employé y figure avec son "
        "numéro AVS à 13 chiffres et son salaire AVS de l'année.",
        "Der Export für die AHV schreibt die Lohnmeldung des Jahres für die Ausgleichskasse: "
        "Arbeitgebernummer, Firmenname, Adresse, PLZ und Ort, Aufteilungscode (zwei Zeichen, zum Beispiel "
        "01) und Personalkategorie. Jeder Mitarbeiter erscheint mit seiner 13-stelligen AHV-Nummer und "
        "seinem AHV-Lohn des Jahres."),
    "hid_file_reopen": (
        "Crée le fichier de la nouvelle année à partir de celui de l'année écoulée: il reprend "
        "l'entreprise, les employés encore engagés au 31 décembre, les groupes, les rubriques, les"
        " caisses et les présentations. Choisissez l'année (2028) et le nom du nouveau fichier, "
        "par exemple « Salaires 2028 » dans le dossier de travail (Parcourir...). « Conserve les "
        "données de l'année précédente » garde dans le nouveau fichier les valeurs de l'année "
        "écoulée, utiles pour comparer; sans elle, le fichier ne contient que ce qu'il faut pour "
        "janvier. Le fichier de l'année écoulée reste tel quel, pour le certificat de salaire et "
        "la déclaration AVS.\n\nEnsuite, contrôlez les taux et plafonds de la nouvelle année "
        "({m:32792}) et les jours fériés.",
        "Erstellt die Datei des neuen Jahres aus der Datei des vergangenen Jahres: sie übernimmt "
        "die Firma, die am 31. Dezember noch angestellten Mitarbeiter, die Gruppen, die Lohnarten,"
        " die Kassen und die Präsentationen. Wählen Sie das Jahr (2028) und den Namen der neuen "
        "Datei, zum Beispiel «Löhne 2028» im Arbeitsordner (Durchsuchen...). «Daten des Vorjahres "
        "übernehmen» behält in der neuen Datei die Werte des vergangenen Jahres, nützlich zum "
        "Vergleichen; ohne sie enthält die Datei nur, was es für den Januar braucht. Die Datei des"
        " vergangenen Jahres bleibt unverändert, für den Lohnausweis und die AHV-Lohnmeldung.\n\n"
        "Prüfen Sie danach die Sätze und Höchstbeträge des neuen Jahres ({m:32792}) und die "
        "Feiertage."),
    "hid_file_backup": (
        "Sauvegarde le fichier ouvert dans une archive compressée. « Sauvegarde sur » choisit où: "
        "un support amovible (clé USB), un envoi par e-mail (par exemple à la fiduciaire), l'envoi"
        " chiffré au service de sauvegarde, ou un autre dossier (Parcourir...). Le commentaire, "
        "par exemple « Salaires de mars 2027, avant clôture », et la date aident à retrouver la "
        "bonne sauvegarde lors d'une restitution. Détails... montre les fichiers mis dans "
        "l'archive; « Conserve le chemin d'accès » les remet plus tard dans le même dossier.\n\n"
        "Faites une sauvegarde chaque mois après le blocage des salaires et gardez-la hors du "
        "bureau.",
        "Sichert die geöffnete Datei in ein komprimiertes Archiv. «Sichern auf» wählt wohin: ein "
        "Wechseldatenträger (USB-Stick), ein Versand per E-Mail (zum Beispiel an den Treuhänder), "
        "der verschlüsselte Versand an den Sicherungsdienst oder ein anderer Ordner "
        "(Durchsuchen...). Der Kommentar, zum Beispiel «Löhne März 2027, vor Abschluss», und das "
        "Datum helfen, beim Wiederherstellen die richtige Sicherung zu finden. Details... zeigt "
        "die Dateien im Archiv; «Zugriffspfad beibehalten» stellt sie später in denselben Ordner "
        "zurück.\n\nMachen Sie jeden Monat nach dem Sperren der Löhne eine Sicherung und bewahren "
        "Sie sie ausserhalb des Büros auf."),
    "hid_file_restoreapp": (
        "Remet un fichier de salaires depuis une sauvegarde faite par {m:32885}. « Restituer "
        "depuis » choisit le support amovible ou un autre dossier (Parcourir...); la liste "
        "suivante montre les sauvegardes trouvées avec leur date et leur commentaire, par exemple "
        "« Salaires de mars 2027 ». Le fichier restitué remplace celui du même nom après "
        "confirmation: les saisies faites depuis cette sauvegarde sont perdues. En cas de doute, "
        "restituez dans un autre dossier et comparez.\n\nEnsuite, ouvrez le fichier restitué et "
        "contrôlez le dernier mois.",
        "Stellt eine Lohndatei aus einer mit {m:32885} gemachten Sicherung wieder her. "
        "«Wiederherstellen von» wählt den Wechseldatenträger oder einen anderen Ordner "
        "(Durchsuchen...); die folgende Liste zeigt die gefundenen Sicherungen mit Datum und "
        "Kommentar, zum Beispiel «Löhne März 2027». Die wiederhergestellte Datei ersetzt nach "
        "Bestätigung die gleichnamige: die seit dieser Sicherung gemachten Eingaben gehen "
        "verloren. Stellen Sie im Zweifel in einen anderen Ordner wieder her und vergleichen Sie."
        "\n\nÖffnen Sie danach die wiederhergestellte Datei und prüfen Sie den letzten Monat."),
    "hid_motspasse": (
        "Trois mots de passe protègent le fichier: pour la consultation (lire seulement), pour la "
        "modification (saisir les salaires) et pour le mode complet (aussi les définitions). Un champ vide "
        "n'en demande pas. Les mots de passe ne sont jamais montrés.",
        "Drei Passwörter schützen die Datei: zum Ansehen (nur lesen), zum Ändern (Löhne erfassen) und für "
        "den vollständigen Modus (auch die Definitionen). Ein leeres Feld verlangt keines. Die Passwörter "
        "werden nie angezeigt."),
    "hidd_getpasse": (
        "Ce fichier de salaires est protégé par un mot de passe: il contient des salaires et des "
        "comptes bancaires. Entrez le mot de passe qui vous donne l'accès voulu: celui de la "
        "consultation (lire seulement), celui de la modification (saisir les salaires) ou celui du"
        " mode complet (aussi les définitions et les rubriques). Un mot de passe faux ne l'ouvre "
        "pas; les majuscules comptent (« Paie2027 » n'est pas « paie2027 »). Sans mot de passe, le"
        " fichier ne s'ouvre pas: demandez-le à la personne qui l'a fixé ({m:32805}).",
        "Diese Lohndatei ist durch ein Passwort geschützt: sie enthält Löhne und Bankkonten. Geben"
        " Sie das Passwort ein, das Ihnen den gewünschten Zugang gibt: das zum Ansehen (nur "
        "lesen), das zum Ändern (Löhne erfassen) oder das für den vollständigen Modus (auch "
        "Definitionen und Lohnarten). Ein falsches Passwort öffnet sie nicht; Gross- und "
        "Kleinschreibung zählen («Lohn2027» ist nicht «lohn2027»). Ohne Passwort öffnet sich die "
        "Datei nicht: fragen Sie die Person, die es festgelegt hat ({m:32805})."),
    "hid_rubriques": (
        "L'éditeur des rubriques montre les données, indemnités, déductions et bases du fichier. Créer, "
        "Dupliquer et Supprimer changent la liste; Monter et Descendre l'ordonnent. Chaque rubrique a son "
        "numéro, son nom, ses bases (AVS, AC, LAA, LPP, impôt), son calcul et sa case du certificat de "
        "salaire.",
        "Der Lohnarteneditor zeigt die Daten, Zulagen, Abzüge und Basen der Datei. Erstellen, Duplizieren "
        "und Löschen ändern die Liste; Nach oben und Nach unten ordnen sie. Jede Lohnart hat Nummer, Name, "
        "Basen (AHV, ALV, UVG, BVG, Steuer), Berechnung und Feld des Lohnausweises."),
    "hidd_calc": (
        "Le calcul d'une rubrique. Choisissez un opérateur ou un mot-clé dans la liste et Insérer le place "
        "au curseur; la liste des rubriques insère une référence. Test essaie le calcul. La page Mots-clés "
        "donne un exemple de chaque mot-clé.",
        "Die Berechnung einer Lohnart. Wählen Sie einen Operator oder ein Schlüsselwort in der Liste; "
        "Einfügen setzt es an die Schreibmarke; die Liste der Lohnarten fügt einen Verweis ein. Test probiert "
        "die Berechnung. Die Seite Schlüsselwörter gibt zu jedem Schlüsselwort ein Beispiel."),
    "hid_data_draw": (
        "Le dessinateur de la présentation choisie: la page telle qu'elle sera imprimée, avec ses "
        "objets. La palette place textes fixes, champs de rubriques, cadres, lignes, images et "
        "calculs; la barre de style règle l'alignement, la police, le trait et la couleur; les "
        "commandes de sélection alignent et répartissent les objets. Les règles du haut et de "
        "gauche montrent la position en millimètres ({m:32790}); la grille aide à aligner "
        "({m:32845}). {m:32789} enlève les objets sélectionnés.\n\nExemple: pour ajouter le numéro "
        "AVS de l'employé sous son nom, choisissez l'outil « Rubrique alphanumérique », tracez le "
        "cadre sous le nom et choisissez la rubrique N° AVS. Terminer dessin (F12) enregistre la "
        "présentation, Annuler dessin abandonne tous les changements depuis l'ouverture du "
        "dessinateur.",
        "Der Zeichner der gewählten Präsentation: die Seite, wie sie gedruckt wird, mit ihren "
        "Objekten. Die Palette platziert feste Texte, Felder von Lohnarten, Rahmen, Linien, Bilder"
        " und Berechnungen; die Stilleiste stellt Ausrichtung, Schrift, Strich und Farbe ein; die "
        "Auswahlbefehle richten die Objekte aus und verteilen sie. Die Lineale oben und links "
        "zeigen die Lage in Millimetern ({m:32790}); das Raster hilft beim Ausrichten ({m:32845})."
        " {m:32789} entfernt die ausgewählten Objekte.\n\nBeispiel: um die AHV-Nummer des "
        "Mitarbeiters unter seinen Namen zu setzen, wählen Sie das Werkzeug «Rubrik "
        "alphanumerisch», ziehen Sie den Rahmen unter dem Namen und wählen Sie die Lohnart AHV-Nr."
        " Zeichnen beenden (F12) speichert die Präsentation, Zeichnen abbrechen verwirft alle "
        "Änderungen seit dem Öffnen des Zeichners."),
    "contrats": (
        "Les contrats de paiement électronique du fichier: si ce fichier utilise le transfert "
        "électronique, quel contrat du programme de la banque envoie les fichiers de paiement "
        "(liste du bas) et quel contrat reçoit les fichiers BVR (liste du haut), et le dossier des"
        " contrats. Ajoutez le contrat que la banque vous a remis et cochez-le pour son usage, par"
        " exemple le contrat e-banking du compte CH93 0076 2011 6238 5295 7 pour les salaires. Le "
        "dossier des contrats peut être protégé par un mot de passe, demandé avant que rien n'en "
        "soit montré.\n\nEnsuite, Fermer; les prochains fichiers de paiement partent par ce contrat.",
        "Die Verträge der elektronischen Zahlungen der Datei: ob diese Datei die elektronische "
        "Übermittlung verwendet, welcher Vertrag des Bankprogramms die Zahlungsdateien sendet "
        "(untere Liste) und welcher die ESR-Dateien empfängt (obere Liste), und der Ordner der "
        "Verträge. Fügen Sie den Vertrag hinzu, den Ihnen die Bank gegeben hat, und kreuzen Sie "
        "ihn für seinen Zweck an, zum Beispiel den E-Banking-Vertrag des Kontos CH93 0076 2011 "
        "6238 5295 7 für die Löhne. Der Ordner der Verträge kann durch ein Passwort geschützt "
        "sein, das verlangt wird, bevor etwas daraus gezeigt wird.\n\nDanach Schliessen; die "
        "nächsten Zahlungsdateien gehen über diesen Vertrag."),
    "opae-dta": (
        "Les fichiers de paiement DTA (banque) et OPAE (poste) écrits par {m:32826} et qui "
        "attendent d'être envoyés. La liste montre chaque fichier avec sa date, par exemple le "
        "virement des salaires de mars du 25.03.2027; choisissez ceux à envoyer et la priorité, "
        "puis remettez-les au programme de transfert selon le contrat du compte. Un fichier envoyé"
        " est marqué et ne repart pas une deuxième fois: les salaires ne sont pas payés deux fois."
        "\n\nEnsuite, contrôlez l'exécution dans l'e-banking et le journal ({m:33022}).",
        "Die mit {m:32826} geschriebenen DTA- (Bank) und OPAE-Zahlungsdateien (Post), die auf das "
        "Senden warten. Die Liste zeigt jede Datei mit Datum, zum Beispiel die Lohnzahlung März "
        "vom 25.03.2027; wählen Sie die zu sendenden und die Priorität und übergeben Sie sie dem "
        "Übermittlungsprogramm nach dem Vertrag des Kontos. Eine gesendete Datei wird markiert und"
        " geht nicht ein zweites Mal weg: die Löhne werden nicht doppelt bezahlt.\n\nPrüfen Sie "
        "danach die Ausführung im E-Banking und im Journal ({m:33022})."),
    "bvr": (
        "Les fichiers BVR reçus par le programme de transfert de la banque ou de la poste: les "
        "versements faits avec un bulletin de versement à numéro de référence, par exemple les "
        "remboursements d'avances sur salaire. La liste montre chaque fichier avec sa date et sa "
        "taille; choisissez ceux à reprendre et le programme qui les lit les prend en charge, puis"
        " les marque comme repris pour qu'ils ne soient pas lus deux fois.\n\nEnsuite, contrôlez les"
        " versements repris dans le programme qui les a lus.",
        "Die vom Übermittlungsprogramm der Bank oder der Post empfangenen ESR-Dateien: die mit "
        "einem Einzahlungsschein mit Referenznummer geleisteten Zahlungen, zum Beispiel "
        "Rückzahlungen von Lohnvorschüssen. Die Liste zeigt jede Datei mit Datum und Grösse; "
        "wählen Sie die zu übernehmenden, das Programm, das sie liest, übernimmt sie und markiert "
        "sie als übernommen, damit sie nicht zweimal gelesen werden.\n\nPrüfen Sie danach die "
        "übernommenen Zahlungen im Programm, das sie gelesen hat."),
    "hid_bloque": (
        "Bloque tous les salaires du mois affiché: un salaire bloqué ne se recalcule plus et ne se modifie "
        "plus, même si une donnée de l'employé ou un taux change. Bloquez le mois quand les fiches sont "
        "imprimées et les paiements faits.",
        "Sperrt alle Löhne des angezeigten Monats: ein gesperrter Lohn wird nicht mehr neu berechnet und "
        "nicht mehr geändert, auch wenn sich eine Angabe des Mitarbeiters oder ein Satz ändert. Sperren Sie "
        "den Monat, wenn die Abrechnungen gedruckt und die Zahlungen gemacht sind."),
    "hid_debloque": (
        "Débloque tous les salaires du mois affiché, pour les corriger, par exemple après une "
        "erreur de taux AANP découverte après le blocage. Un salaire débloqué se recalcule avec "
        "les données et les taux du moment: un changement fait depuis dans les données de "
        "l'employé ou les coefficients s'y applique. Si le mois a déjà été payé ou comptabilisé, "
        "corrigez aussi le paiement et les écritures: annulez les écritures ({m:32834}) avant de "
        "comptabiliser à nouveau.\n\nEnsuite, corrigez, contrôlez et bloquez à nouveau le mois "
        "({m:32854}).",
        "Entsperrt alle Löhne des angezeigten Monats, um sie zu korrigieren, zum Beispiel nach "
        "einem nach der Sperre entdeckten Fehler im NBU-Satz. Ein entsperrter Lohn wird mit den "
        "aktuellen Angaben und Sätzen neu berechnet: eine seither gemachte Änderung in den Daten "
        "des Mitarbeiters oder den Koeffizienten gilt auch für ihn. Wurde der Monat schon bezahlt "
        "oder verbucht, korrigieren Sie auch die Zahlung und die Buchungen: nehmen Sie die "
        "Buchungen zurück ({m:32834}), bevor Sie neu verbuchen.\n\nKorrigieren und prüfen Sie danach"
        " und sperren Sie den Monat wieder ({m:32854})."),
    "hid_empl_del": (
        "Supprime l'employé choisi du fichier, après confirmation (ATTENTION: cela ne se défait "
        "pas, sauf par une sauvegarde). Un employé qui a des salaires dans l'année ne peut pas "
        "être supprimé: ses salaires doivent rester pour la déclaration AVS et son certificat de "
        "salaire. Pour un employé qui quitte l'entreprise, tapez plutôt sa date de sortie dans ses"
        " données, par exemple 31.05.2027: il n'a plus de salaire après, et la nouvelle année ne "
        "le reprend pas. Supprimez seulement un employé saisi par erreur.\n\nEnsuite, enregistrez le"
        " fichier ({m:57603}).",
        "Löscht den gewählten Mitarbeiter nach Bestätigung aus der Datei (ACHTUNG: das lässt sich "
        "nur mit einer Sicherung rückgängig machen). Ein Mitarbeiter mit Löhnen im Jahr kann nicht"
        " gelöscht werden: seine Löhne müssen für die AHV-Lohnmeldung und seinen Lohnausweis "
        "bleiben. Für einen Mitarbeiter, der die Firma verlässt, tippen Sie stattdessen sein "
        "Austrittsdatum in seine Daten, zum Beispiel 31.05.2027: danach hat er keinen Lohn mehr, "
        "und das neue Jahr übernimmt ihn nicht. Löschen Sie nur einen irrtümlich erfassten "
        "Mitarbeiter.\n\nSpeichern Sie danach die Datei ({m:57603})."),
    "hid_employ_efface": (
        "Efface le salaire du mois de l'employé sélectionné dans le tableau général, s'il n'est ni"
        " bloqué ni payé: par exemple un salaire fait par erreur pour un employé sorti le mois "
        "précédent. Ses heures, indemnités et déductions saisies pour ce mois sont perdues; ses "
        "données d'employé restent. {m:32779} refait le salaire avec les données du moment.\n\n"
        "Ensuite, contrôlez la colonne du mois dans le tableau général.",
        "Löscht den Lohn des Monats des in der Gesamttabelle ausgewählten Mitarbeiters, wenn er "
        "weder gesperrt noch bezahlt ist: zum Beispiel einen irrtümlich erstellten Lohn eines im "
        "Vormonat ausgetretenen Mitarbeiters. Die für diesen Monat erfassten Stunden, Zulagen und "
        "Abzüge gehen verloren; seine Mitarbeiterdaten bleiben. {m:32779} erstellt den Lohn mit "
        "den aktuellen Angaben neu.\n\nPrüfen Sie danach die Spalte des Monats in der Gesamttabelle."),
    "hid_employ_effacetout": (
        "Efface les salaires du mois affiché de tous les employés, sauf ceux qui sont bloqués: par"
        " exemple pour recommencer un mois fait avec un mauvais taux. Toutes les heures et tous "
        "les montants saisis dans ces salaires sont perdus, les données des employés restent. "
        "{m:32823} refait ensuite les salaires de tous avec les données et les taux du moment. "
        "Faites une sauvegarde avant si des saisies sont à garder.\n\nEnsuite, refaites les salaires"
        " du mois ({m:32823}).",
        "Löscht die Löhne des angezeigten Monats aller Mitarbeiter, ausser den gesperrten: zum "
        "Beispiel um einen mit falschem Satz erstellten Monat neu zu beginnen. Alle in diesen "
        "Löhnen erfassten Stunden und Beträge gehen verloren, die Daten der Mitarbeiter bleiben. "
        "{m:32823} erstellt danach die Löhne aller mit den aktuellen Angaben und Sätzen neu. "
        "Machen Sie vorher eine Sicherung, wenn Eingaben erhalten bleiben sollen.\n\nBerechnen Sie "
        "danach die Löhne des Monats ({m:32823})."),
    "hidd_doall": (
        "Fait le salaire du mois pour tous les employés actifs dans la période, avec leurs données"
        " du mois: salaire convenu au prorata des jours d'engagement, cotisations AVS/AI/APG, AC, "
        "AANP, LPP, impôt à la source. Choisissez le mois, le groupe (ou tous les employés) et la "
        "date des salaires, par exemple 25.03.2027, qui figure sur les fiches et sert de date de "
        "paiement. Les salaires bloqués ne changent pas; un salaire existant est refait avec les "
        "données du moment.\n\nEnsuite, contrôlez les salaires dans le tableau général, puis bloquez"
        " le mois ({m:32854}).",
        "Erstellt den Lohn des Monats für alle in der Periode aktiven Mitarbeiter mit ihren "
        "Angaben des Monats: vereinbarter Lohn anteilig nach Anstellungstagen, Beiträge AHV/IV/EO,"
        " ALV, NBU, BVG, Quellensteuer. Wählen Sie Monat, Gruppe (oder alle Mitarbeiter) und "
        "Lohndatum, zum Beispiel 25.03.2027, das auf den Abrechnungen steht und als Zahlungsdatum "
        "dient. Gesperrte Löhne ändern nicht; ein bestehender Lohn wird mit den aktuellen Angaben "
        "neu erstellt.\n\nPrüfen Sie danach die Löhne in der Gesamttabelle und sperren Sie den Monat"
        " ({m:32854})."),
    "hid_file_printquick": (
        "Imprime à nouveau avec la présentation, la période, la langue et les employés de la "
        "dernière impression, sans repasser par les fenêtres de choix: par exemple, après avoir "
        "corrigé un salaire, réimprimer les fiches de salaire de mars pour tous les employés. "
        "L'impression prend les salaires tels qu'ils sont maintenant, avec leurs corrections.\n\n"
        "Ensuite, contrôlez les fiches imprimées et payez ({m:32826}).",
        "Druckt erneut mit Präsentation, Periode, Sprache und Mitarbeitern des letzten Drucks, "
        "ohne die Auswahlfenster: zum Beispiel nach der Korrektur eines Lohns die Lohnabrechnungen"
        " des März für alle Mitarbeiter nochmals drucken. Der Druck nimmt die Löhne, wie sie jetzt"
        " sind, mit ihren Korrekturen.\n\nPrüfen Sie danach die gedruckten Abrechnungen und zahlen "
        "Sie ({m:32826})."),
    "hid_zav_contracts": (
        "Ouvre les paiements électroniques: les fichiers de paiement en attente, les BVR reçus et les "
        "contrats de la banque.",
        "Öffnet die elektronischen Zahlungen: die wartenden Zahlungsdateien, die empfangenen ESR und die "
        "Verträge der Bank."),
    "hid_zav_set": (
        "Règle les paiements électroniques du fichier: le contrat de chaque compte de l'entreprise et "
        "l'envoi automatique.",
        "Stellt die elektronischen Zahlungen der Datei ein: den Vertrag jedes Kontos der Firma und das "
        "automatische Senden."),
    "hid_zav_log": (
        "Le journal des paiements électroniques: chaque fichier de paiement envoyé et chaque "
        "fichier BVR reçu, avec sa date, son contrat et son résultat, par exemple « Salaires mars "
        "2027, envoyé le 25.03.2027 14:02, accepté ». Consultez-le quand un paiement n'est pas "
        "arrivé: un fichier refusé par la banque y figure avec la raison. Le journal ne change "
        "rien aux fichiers.\n\nEnsuite, renvoyez un fichier refusé après correction ({m:33025}).",
        "Das Journal der elektronischen Zahlungen: jede gesendete Zahlungsdatei und jede "
        "empfangene ESR-Datei mit Datum, Vertrag und Ergebnis, zum Beispiel «Löhne März 2027, "
        "gesendet am 25.03.2027 14:02, angenommen». Sehen Sie es an, wenn eine Zahlung nicht "
        "angekommen ist: eine von der Bank abgelehnte Datei steht dort mit dem Grund. Das Journal "
        "ändert nichts an den Dateien.\n\nSenden Sie danach eine abgelehnte Datei nach der Korrektur"
        " erneut ({m:33025})."),
    "hidd_importsalaires": (
        "Importe les salaires du mois depuis un fichier texte: choisissez la définition d'importation et le "
        "fichier. Chaque ligne donne un employé et ses heures ou montants; la liste montre ce qui sera "
        "importé avant que les salaires changent.",
        "Importiert die Löhne des Monats aus einer Textdatei: wählen Sie Importdefinition und Datei. Jede "
        "Zeile gibt einen Mitarbeiter und seine Stunden oder Beträge; die Liste zeigt, was importiert wird, "
        "bevor sich die Löhne ändern."),
    "hid_file_opensos": (
        "Ouvre un fichier de salaires qui ne s'ouvre plus normalement. La fenêtre propose "
        "plusieurs façons de retrouver un fichier utilisable, chacune avec la date du fichier "
        "qu'elle utiliserait: la copie de sécurité que le programme a gardée avant le dernier "
        "enregistrement, une copie de sauvegarde automatique, ou une version antérieure restituée "
        "d'une sauvegarde. Les façons sans fichier sont grisées. Choisissez la plus récente qui "
        "précède le problème, par exemple la copie du 02.04.2027 17:04.\n\nEnsuite, contrôlez les "
        "derniers salaires saisis et enregistrez sous un nouveau nom.",
        "Öffnet eine Lohndatei, die sich nicht mehr normal öffnet. Das Fenster bietet mehrere "
        "Wege, eine brauchbare Datei zurückzuerhalten, jeden mit dem Datum der Datei, die er "
        "verwenden würde: die Sicherheitskopie, die das Programm vor dem letzten Speichern "
        "behalten hat, eine automatische Sicherungskopie oder eine aus einer Sicherung "
        "wiederhergestellte ältere Version. Die Wege ohne Datei sind grau. Wählen Sie den neuesten"
        " vor dem Problem, zum Beispiel die Kopie vom 02.04.2027 17:04.\n\nPrüfen Sie danach die "
        "zuletzt erfassten Löhne und speichern Sie unter einem neuen Namen."),
    "hidd_coeff_lpp": (
        "Les caisses de prévoyance professionnelle (LPP) du fichier et leurs taux. Créer, Renommer"
        " et Supprimer tiennent la liste des caisses; chaque employé reçoit la sienne dans ses "
        "données. Une caisse a des tranches d'âge: pour chacune, l'âge où elle commence et le taux"
        " de l'homme et de la femme, parts de l'employé (l'employeur paie au moins autant). Les "
        "bonifications légales sont 7 % de 25 à 34 ans, 10 % de 35 à 44, 15 % de 45 à 54 et 18 % "
        "dès 55 ans, partagées entre employé et employeur.\n\n« Soumis à partir de » est le seuil "
        "d'entrée (22'680.00 par an en 2025), « Montant à déduire » la déduction de coordination "
        "(26'460.00), « Jusqu'au maximum de » le salaire annuel maximal assuré (90'720.00) et « "
        "Salaire coordonné min » le minimum assuré (3'780.00). Exemple: 75'000.00 par an donnent "
        "un salaire coordonné de 48'540.00; à 40 ans et 5 % pour l'employé, 202.25 par mois.",
        "Die Vorsorgeeinrichtungen (BVG) der Datei und ihre Sätze. Erstellen, Umbenennen und "
        "Löschen verwalten die Liste der Kassen; jeder Mitarbeiter erhält seine in seinen Daten. "
        "Eine Kasse hat Altersstufen: für jede das Alter, ab dem sie gilt, und den Satz für Mann "
        "und Frau, Anteil des Mitarbeiters (der Arbeitgeber zahlt mindestens gleich viel). Die "
        "gesetzlichen Altersgutschriften sind 7 % von 25 bis 34 Jahren, 10 % von 35 bis 44, 15 % "
        "von 45 bis 54 und 18 % ab 55, zwischen Mitarbeiter und Arbeitgeber geteilt.\n\n«Unterstellt"
        " ab» ist die Eintrittsschwelle (22'680.00 im Jahr 2025), «Abzugsbetrag» der "
        "Koordinationsabzug (26'460.00), «Bis zum Maximum von» der höchste versicherte Jahreslohn "
        "(90'720.00) und «Koordinierter Lohn min» der versicherte Mindestlohn (3'780.00). "
        "Beispiel: 75'000.00 im Jahr ergeben einen koordinierten Lohn von 48'540.00; mit 40 Jahren"
        " und 5 % für den Mitarbeiter 202.25 im Monat."),
    "hidd_coeff_mal": (
        "Les caisses d'assurance d'indemnités journalières en cas de maladie (et d'APG "
        "complémentaire) du fichier. Créer, Renommer et Supprimer tiennent la liste; chaque "
        "employé reçoit la sienne dans ses données. Pour chaque caisse: le taux de l'homme et de "
        "la femme, part de l'employé, par exemple 0.75 du salaire soumis; « Fixe » et « Fixe "
        "employeur » pour une prime en francs au lieu d'un taux; l'âge minimum d'assurance; le "
        "plafond maximal du salaire assuré, par exemple 148'200.00 par an. « Calcule sur base "
        "annuelle » compare le cumul de l'année au plafond annuel plutôt que chaque mois au "
        "douzième.\n\nEnsuite, donnez la caisse à chaque employé (page Engagement de ses données).",
        "Die Krankentaggeldversicherungen (und ergänzende EO) der Datei. Erstellen, Umbenennen und"
        " Löschen verwalten die Liste; jeder Mitarbeiter erhält seine in seinen Daten. Für jede "
        "Kasse: der Satz für Mann und Frau, Anteil des Mitarbeiters, zum Beispiel 0.75 des "
        "pflichtigen Lohns; «Fix» und «Fix Arbeitgeber» für eine Prämie in Franken statt eines "
        "Satzes; das Mindestalter der Versicherung; der höchste versicherte Lohn, zum Beispiel "
        "148'200.00 im Jahr. «Auf Jahresbasis berechnen» vergleicht die Summe des Jahres mit dem "
        "Jahreshöchstbetrag statt jeden Monat mit dem Zwölftel.\n\nGeben Sie danach jedem "
        "Mitarbeiter die Kasse (Seite Anstellung seiner Daten)."),
    "hidd_setferies": (
        "Les jours fériés de l'année du fichier, qui servent au calcul des salaires à l'heure et "
        "des jours de travail. Seul le 1er août est férié dans toute la Suisse; les autres "
        "dépendent du canton: saisissez ceux du vôtre. Pour chaque jour: le nom de la fête, par "
        "exemple « Lundi de Pâques », et sa date, 29.03.2027. « payé par défaut » dit que les "
        "salariés à l'heure reçoivent ce jour sans avoir travaillé (selon leur contrat ou la "
        "convention collective). Ajouter crée une ligne, Enlever supprime la ligne choisie.\n\n"
        "Ensuite, OK enregistre; les salaires du mois les prennent en compte au prochain calcul.",
        "Die Feiertage des Jahres der Datei, die der Berechnung der Stundenlöhne und der "
        "Arbeitstage dienen. Nur der 1. August ist in der ganzen Schweiz Feiertag; die anderen "
        "hängen vom Kanton ab: erfassen Sie die Ihres Kantons. Für jeden Tag: der Name des "
        "Feiertags, zum Beispiel «Ostermontag», und sein Datum, 29.03.2027. «standardmässig "
        "bezahlt» heisst, dass Stundenlöhner diesen Tag ohne Arbeit bezahlt erhalten (nach Vertrag"
        " oder Gesamtarbeitsvertrag). Hinzufügen erstellt eine Zeile, Entfernen löscht die "
        "gewählte Zeile.\n\nDanach speichert OK; die Löhne des Monats berücksichtigen sie bei der "
        "nächsten Berechnung."),
    "hid_setperiodes": (
        "La division de l'année en périodes de salaire: une colonne par période dans le tableau "
        "général. Division choisit le rythme: 12 mois pour des salaires mensuels, 13 mois quand le"
        " 13e salaire a sa propre période, 15 jours, 10 jours ou 1 semaine pour des salaires à "
        "l'heure payés plus souvent. Pour chaque période: le titre de la colonne (« Janvier »), "
        "son début et sa fin (01.01.2027 au 31.01.2027), sa durée, et le mois où elle est cumulée "
        "pour les décomptes AVS et l'impôt à la source. « paie les vacances » et « paie le 13ème "
        "salaire » marquent les périodes où l'indemnité de vacances et le 13e salaire sont versés,"
        " par exemple décembre.\n\nEnsuite, contrôlez les jours fériés ({m:32835}).",
        "Die Einteilung des Jahres in Lohnperioden: eine Spalte pro Periode in der Gesamttabelle. "
        "Einteilung wählt den Rhythmus: 12 Monate für Monatslöhne, 13 Monate, wenn der 13. "
        "Monatslohn eine eigene Periode hat, 15 Tage, 10 Tage oder 1 Woche für häufiger bezahlte "
        "Stundenlöhne. Für jede Periode: der Spaltentitel («Januar»), Beginn und Ende (01.01.2027 "
        "bis 31.01.2027), die Dauer und der Monat, in dem sie für die AHV-Abrechnung und die "
        "Quellensteuer kumuliert wird. «zahlt die Ferien» und «zahlt den 13. Monatslohn» markieren"
        " die Perioden, in denen Ferienentschädigung und 13. Monatslohn ausbezahlt werden, zum "
        "Beispiel Dezember.\n\nPrüfen Sie danach die Feiertage ({m:32835})."),
    "hid_setimpot": (
        "Les barèmes de l'impôt à la source que le fichier connaît. L'impôt à la source est retenu"
        " sur le salaire des employés étrangers sans permis C (permis B, L, G) et de certains "
        "autres; le barème vient de l'administration fiscale du canton de travail: une lettre pour"
        " la situation (A personne seule, B marié seul à gagner, C marié double revenu, H personne"
        " seule avec enfants), le nombre d'enfants et l'église (A0N, B2Y...). Ajoutez la table de "
        "chaque barème utilisé avec ses taux par tranche de revenu.\n\n« Taux sur base mensuelle » "
        "applique le taux au salaire de chaque mois; « Taux sur base annuelle » (cantons de "
        "Fribourg, Genève, Tessin, Vaud et Valais) recalcule à la fin de l'année ou à la sortie. "
        "Exemple: 5'000.00 au barème A0N à 7.5 % retiennent 375.00. Ensuite, donnez le barème à "
        "l'employé dans ses données.",
        "Die Quellensteuertarife, die die Datei kennt. Die Quellensteuer wird vom Lohn "
        "ausländischer Mitarbeiter ohne Niederlassungsbewilligung C (Bewilligung B, L, G) und "
        "einiger anderer abgezogen; der Tarif kommt von der Steuerverwaltung des Arbeitskantons: "
        "ein Buchstabe für die Situation (A alleinstehend, B verheiratet mit einem Einkommen, C "
        "verheiratet mit zwei Einkommen, H alleinstehend mit Kindern), die Anzahl Kinder und die "
        "Kirche (A0N, B2Y...). Fügen Sie die Tabelle jedes verwendeten Tarifs mit ihren Sätzen pro"
        " Einkommensstufe hinzu.\n\n«Satz auf Monatsbasis» wendet den Satz auf den Lohn jedes Monats"
        " an; «Satz auf Jahresbasis» (Kantone Freiburg, Genf, Tessin, Waadt und Wallis) rechnet am"
        " Jahresende oder beim Austritt neu. Beispiel: 5'000.00 zum Tarif A0N mit 7.5 % ergeben "
        "einen Abzug von 375.00. Geben Sie danach dem Mitarbeiter den Tarif in seinen Daten."),
    "hidd_pres": (
        "La liste des présentations du fichier: fiches de salaire, listes des salaires, "
        "certificats. Choisissez si la liste montre les présentations pour l'écran ou pour "
        "l'imprimante; « Affiche aussi les modèles » ajoute celles du modèle. Créer, Dupliquer et "
        "Supprimer tiennent la liste; Importer... et Exporter... échangent une présentation avec "
        "un autre fichier, par exemple la fiche de salaire de l'an passé. « Présentation pour » "
        "dit si elle imprime un employé par page, une liste ou l'entreprise; le commentaire "
        "associé rappelle son usage (« Fiche avec base et taux des cotisations »).\n\nEnsuite, "
        "double-cliquez une présentation pour la dessiner ({m:32777}) ou imprimez-la ({m:57607}).",
        "Die Liste der Präsentationen der Datei: Lohnabrechnungen, Lohnlisten, Lohnausweise. "
        "Wählen Sie, ob die Liste die Präsentationen für den Bildschirm oder für den Drucker "
        "zeigt; «Auch die Muster zeigen» fügt die des Modells hinzu. Erstellen, Duplizieren und "
        "Löschen verwalten die Liste; Importieren... und Exportieren... tauschen eine Präsentation"
        " mit einer anderen Datei aus, zum Beispiel die Lohnabrechnung des Vorjahres. "
        "«Präsentation für» sagt, ob sie einen Mitarbeiter pro Seite, eine Liste oder die Firma "
        "druckt; der zugehörige Kommentar erinnert an ihren Zweck («Abrechnung mit Basis und Satz "
        "der Beiträge»).\n\nDoppelklicken Sie danach eine Präsentation, um sie zu zeichnen "
        "({m:32777}), oder drucken Sie sie ({m:57607})."),
    "hidd_reglages": (
        "Réglages généraux du fichier. « Base AC identique à la base AVS »: le salaire soumis à "
        "l'AC est le même que celui soumis à l'AVS (toujours limité à 148'200.00 par an); "
        "décochez-le seulement si une indemnité est soumise à l'une et pas à l'autre. « Base "
        "Contribution professionnelle identique à la base AVS » fait de même pour la contribution "
        "professionnelle d'une convention collective. « Enregistre toujours le fichier sans "
        "demander confirmation » enregistre à la fermeture sans poser la question.\n\nEnsuite, OK; "
        "refaites les salaires du mois si une base a changé ({m:32823}).",
        "Allgemeine Einstellungen der Datei. «ALV-Basis gleich wie AHV-Basis»: der ALV-pflichtige "
        "Lohn ist derselbe wie der AHV-pflichtige (immer auf 148'200.00 im Jahr begrenzt); "
        "entfernen Sie das Häkchen nur, wenn eine Zulage der einen und nicht der anderen "
        "unterstellt ist. «Basis Berufsbeitrag gleich wie AHV-Basis» tut dasselbe für den "
        "Berufsbeitrag eines Gesamtarbeitsvertrags. «Datei immer ohne Bestätigung speichern» "
        "speichert beim Schliessen, ohne zu fragen.\n\nDanach OK; berechnen Sie die Löhne des Monats"
        " neu, wenn sich eine Basis geändert hat ({m:32823})."),
    "hidd_workingdir": (
        "Le dossier de travail est celui où le programme propose d'ouvrir et d'enregistrer les "
        "fichiers de salaires, par exemple /home/paie/Salaires. Le dossier des copies de "
        "sauvegarde automatiques reçoit la copie que le programme fait avant chaque "
        "enregistrement: choisissez-le sur un autre disque si possible. Parcourir... choisit un "
        "dossier; un dossier qui manque est créé. Ces copies ne remplacent pas la sauvegarde du "
        "mois ({m:32885}).\n\nEnsuite, OK; les fichiers s'ouvrent et s'enregistrent dans ce dossier.",
        "Der Arbeitsordner ist der Ordner, in dem das Programm vorschlägt, die Lohndateien zu "
        "öffnen und zu speichern, zum Beispiel /home/lohn/Loehne. Der Ordner der automatischen "
        "Sicherungskopien erhält die Kopie, die das Programm vor jedem Speichern macht: wählen Sie"
        " ihn wenn möglich auf einer anderen Festplatte. Durchsuchen... wählt einen Ordner; ein "
        "fehlender Ordner wird erstellt. Diese Kopien ersetzen die Sicherung des Monats nicht "
        "({m:32885}).\n\nDanach OK; die Dateien öffnen und speichern sich in diesem Ordner."),
    "hidd_groupe": (
        "Les groupes d'employés: par exemple « Atelier » et « Bureau », ou un groupe par chantier."
        " Un groupe porte des valeurs communes à ses membres, qui valent pour chacun tant que "
        "l'employé n'a pas la sienne: taux de l'indemnité de vacances (8.33), période du 13e "
        "salaire, caisse LPP, caisse maladie, ainsi que les comptes de comptabilisation et le code"
        " analytique du groupe. Donnez son groupe à l'employé dans ses données (page Engagement); "
        "les salaires, impressions, paiements et écritures peuvent ensuite être faits pour un seul"
        " groupe.\n\nEnsuite, OK enregistre; refaites les salaires si une valeur commune a changé "
        "({m:32823}).",
        "Die Mitarbeitergruppen: zum Beispiel «Werkstatt» und «Büro», oder eine Gruppe pro "
        "Baustelle. Eine Gruppe trägt gemeinsame Werte ihrer Mitglieder, die für jeden gelten, "
        "solange der Mitarbeiter keinen eigenen hat: Satz der Ferienentschädigung (8.33), Periode "
        "des 13. Monatslohns, BVG-Kasse, Krankentaggeldkasse sowie die Buchungskonten und die "
        "Kostenstelle der Gruppe. Geben Sie dem Mitarbeiter seine Gruppe in seinen Daten (Seite "
        "Anstellung); Löhne, Drucke, Zahlungen und Buchungen können dann für eine einzige Gruppe "
        "gemacht werden.\n\nDanach speichert OK; berechnen Sie die Löhne neu, wenn sich ein "
        "gemeinsamer Wert geändert hat ({m:32823})."),
    "hid_userdata": (
        "Les données propres à l'entreprise que le modèle ne prévoit pas: des rubriques "
        "personnelles de l'entreprise, par exemple le numéro de la convention collective, le taux "
        "d'une contribution professionnelle (0.4) ou le nom de la personne qui signe les "
        "certificats de salaire. Chaque donnée vaut pour toute l'année et peut servir dans les "
        "calculs des rubriques et dans les présentations. Tapez la valeur dans la colonne de la "
        "donnée; la colonne de droite porte la valeur de l'employeur quand la donnée en a une.\n\n"
        "Ensuite, OK enregistre; utilisez la donnée dans un calcul ({m:32807}).",
        "Die eigenen Angaben der Firma, die das Modell nicht vorsieht: persönliche Lohnarten der "
        "Firma, zum Beispiel die Nummer des Gesamtarbeitsvertrags, der Satz eines Berufsbeitrags "
        "(0.4) oder der Name der Person, die die Lohnausweise unterschreibt. Jede Angabe gilt für "
        "das ganze Jahr und kann in den Berechnungen der Lohnarten und in den Präsentationen "
        "dienen. Tippen Sie den Wert in die Spalte der Angabe; die rechte Spalte trägt den Wert "
        "des Arbeitgebers, wenn die Angabe einen hat.\n\nDanach speichert OK; verwenden Sie die "
        "Angabe in einer Berechnung ({m:32807})."),
    "hidd_fileprop": (
        "Les propriétés du fichier ouvert: son nom et son dossier, la date de sa dernière "
        "modification, la version du programme qui l'a créé, le nombre d'employés et le nombre de "
        "salaires qu'il contient (par exemple 14 employés, 162 salaires). Ouvrir dossier montre le"
        " dossier dans le gestionnaire de fichiers, pour copier le fichier ou retrouver ses "
        "sauvegardes automatiques. Ces informations aident le support à reconnaître le fichier "
        "dont vous parlez.\n\nEnsuite, Fermer; rien n'est changé dans le fichier.",
        "Die Eigenschaften der geöffneten Datei: Name und Ordner, Datum der letzten Änderung, "
        "Version des Programms, das sie erstellt hat, Anzahl Mitarbeiter und Anzahl Löhne, die sie"
        " enthält (zum Beispiel 14 Mitarbeiter, 162 Löhne). Ordner öffnen zeigt den Ordner in der "
        "Dateiverwaltung, um die Datei zu kopieren oder ihre automatischen Sicherungen zu finden. "
        "Diese Angaben helfen dem Support, die Datei zu erkennen, von der Sie sprechen.\n\nDanach "
        "Schliessen; an der Datei wird nichts geändert."),
    "hid_employ_export": (
        "Exporte des valeurs des employés dans un fichier texte ou dans le presse-papiers, selon "
        "un modèle d'exportation: par exemple la liste des salaires AVS de l'année pour un "
        "tableur. Choisissez le modèle (Créer, Dupliquer, Renommer, Supprimer; Définition du "
        "modèle... choisit les rubriques et leur ordre, Modes... le séparateur et les guillemets),"
        " le groupe et la période. « Exporte dans un fichier » demande le nom, par exemple "
        "salaires-2027.txt; « Remplace un fichier existant » l'écrase sans demander; « Copie le "
        "chemin d'accès » met son chemin dans le presse-papiers.\n\nEnsuite, ouvrez le fichier dans "
        "le programme qui le lit.",
        "Exportiert Werte der Mitarbeiter in eine Textdatei oder in die Zwischenablage, nach einem"
        " Exportmodell: zum Beispiel die Liste der AHV-Löhne des Jahres für eine "
        "Tabellenkalkulation. Wählen Sie das Modell (Erstellen, Duplizieren, Umbenennen, Löschen; "
        "Modelldefinition... wählt die Lohnarten und ihre Reihenfolge, Modi... Trennzeichen und "
        "Anführungszeichen), die Gruppe und die Periode. «Export in eine Datei» fragt nach dem "
        "Namen, zum Beispiel loehne-2027.txt; «Bestehende Datei ersetzen» überschreibt sie ohne "
        "Frage; «Pfad in die Zwischenablage kopieren» legt ihren Pfad in die Zwischenablage.\n\n"
        "Öffnen Sie danach die Datei im Programm, das sie liest."),
    "hidd_printpres": (
        "Choisit ce qui est imprimé: la présentation (fiche de salaire, liste des salaires, "
        "certificat de salaire; « Présentations modèles » montre aussi celles du modèle), pour qui"
        " (un employé, un groupe ou tous) et pour quelle période, par exemple du 01.03.2027 au "
        "31.03.2027 pour les fiches de mars. La langue « Automatique » imprime chaque fiche dans "
        "la langue de l'employé (donnée de son identité); Français ou Allemand l'impose pour "
        "toutes.\n\nEnsuite, OK ouvre l'impression; contrôlez l'aperçu avant d'imprimer.",
        "Wählt, was gedruckt wird: die Präsentation (Lohnabrechnung, Lohnliste, Lohnausweis; "
        "«Muster-Präsentationen» zeigt auch die des Modells), für wen (ein Mitarbeiter, eine "
        "Gruppe oder alle) und für welche Periode, zum Beispiel vom 01.03.2027 bis 31.03.2027 für "
        "die März-Abrechnungen. Die Sprache «Automatisch» druckt jede Abrechnung in der Sprache "
        "des Mitarbeiters (Angabe seiner Personalien); Französisch oder Deutsch erzwingt sie für "
        "alle.\n\nDanach öffnet OK den Druck; prüfen Sie die Vorschau vor dem Drucken."),
    "hidd_aff_mess": (
        "Les notes du fichier: les informations que le programme a laissées lors d'une mise à jour"
        " du fichier, par exemple « Employé 2: date d'entrée manque » ou un taux du modèle "
        "remplacé, et les messages du support. Lisez-les après l'ouverture d'un fichier d'une "
        "version précédente. « Marquer ces messages comme lus » ne les montre plus à l'ouverture; "
        "Compare montre côte à côte la valeur d'avant et celle d'après une mise à jour; Copier met"
        " le texte dans le presse-papiers, pour l'envoyer au support.\n\nEnsuite, corrigez ce que "
        "les notes signalent, par exemple dans les données de l'employé ({m:111}).",
        "Die Notizen der Datei: die Informationen, die das Programm bei einer Aktualisierung der "
        "Datei hinterlassen hat, zum Beispiel «Mitarbeiter 2: Eintrittsdatum fehlt» oder ein "
        "ersetzter Satz des Modells, und die Meldungen des Supports. Lesen Sie sie nach dem Öffnen"
        " einer Datei einer früheren Version. «Diese Meldungen als gelesen markieren» zeigt sie "
        "beim Öffnen nicht mehr; Vergleichen zeigt den Wert vor und nach einer Aktualisierung "
        "nebeneinander; Kopieren legt den Text in die Zwischenablage, um ihn dem Support zu "
        "senden.\n\nKorrigieren Sie danach, was die Notizen melden, zum Beispiel in den Daten des "
        "Mitarbeiters ({m:111})."),
    "hidd_askifsave": (
        "Le fichier de salaires a été modifié depuis son dernier enregistrement et va être fermé "
        "(fin du programme, ouverture d'un autre fichier, sauvegarde). Oui enregistre les "
        "changements, par exemple les heures de mars saisies depuis ce matin; Non les abandonne et"
        " le fichier reste tel qu'il était au dernier enregistrement; Toujours enregistre "
        "maintenant et à l'avenir sans plus demander (réglage des définitions générales, "
        "{m:32858}). En cas de doute, répondez Oui: une saisie perdue est à refaire.\n\nEnsuite, le "
        "programme poursuit ce qu'il faisait.",
        "Die Lohndatei wurde seit dem letzten Speichern geändert und wird geschlossen "
        "(Programmende, Öffnen einer anderen Datei, Sicherung). Ja speichert die Änderungen, zum "
        "Beispiel die seit heute Morgen erfassten März-Stunden; Nein verwirft sie und die Datei "
        "bleibt, wie sie beim letzten Speichern war; Immer speichert jetzt und künftig ohne "
        "weitere Frage (Einstellung der allgemeinen Definitionen, {m:32858}). Im Zweifel antworten"
        " Sie Ja: eine verlorene Eingabe muss neu gemacht werden.\n\nDanach setzt das Programm fort,"
        " was es tat."),
    "hid_spy": (
        "L'espion montre d'où vient une valeur et où elle sert. Cherchez une rubrique par son nom,"
        " par exemple « AVS »: la liste « Trouvé » montre les rubriques qui le contiennent. Pour "
        "la rubrique choisie: sa formule de calcul, les rubriques qu'elle utilise (le salaire "
        "soumis à l'AVS pour la cotisation AVS/AI/APG) et celles qui l'utilisent (« Cette rubrique"
        " est utilisée par »), et les fenêtres où elle se saisit (Employés - Salaire du mois, "
        "Entreprise - Coefficients...). L'historique revient aux rubriques déjà vues; Calcul... "
        "ouvre la formule.\n\nEnsuite, corrigez la rubrique dans l'éditeur des rubriques ({m:32807})"
        " si un calcul est faux.",
        "Der Spion zeigt, woher ein Wert kommt und wo er dient. Suchen Sie eine Lohnart nach ihrem"
        " Namen, zum Beispiel «AHV»: die Liste «Gefunden» zeigt die Lohnarten, die ihn enthalten. "
        "Für die gewählte Lohnart: ihre Berechnungsformel, die Lohnarten, die sie verwendet (der "
        "AHV-pflichtige Lohn für den AHV/IV/EO-Beitrag), und die, die sie verwenden («Diese "
        "Lohnart wird verwendet von»), und die Fenster, in denen sie erfasst wird (Mitarbeiter - "
        "Lohn des Monats, Firma - Koeffizienten...). Der Verlauf führt zu schon gesehenen "
        "Lohnarten zurück; Berechnung... öffnet die Formel.\n\nKorrigieren Sie danach die Lohnart im"
        " Lohnarteneditor ({m:32807}), wenn eine Berechnung falsch ist."),
    "hidd_newfield": (
        "Crée une nouvelle rubrique dans l'éditeur des rubriques: une indemnité, une déduction ou "
        "une donnée propre à l'entreprise, par exemple « Prime de fidélité » ou « Cotisation "
        "syndicale ». Tapez son nom et dites ce qu'elle utilise: un déterminant (une base, par "
        "exemple le salaire soumis à l'AVS), un coefficient (un taux ou une quantité en nombre, "
        "heures ou jours), une part employeur. Exemple: une contribution professionnelle de 0.4 % "
        "sur le salaire AVS a un déterminant (la base AVS), un coefficient (0.4) et une part "
        "employeur.\n\nEnsuite, réglez ses bases et son calcul dans l'éditeur des rubriques.",
        "Erstellt eine neue Lohnart im Lohnarteneditor: eine Zulage, einen Abzug oder eine eigene "
        "Angabe der Firma, zum Beispiel «Treueprämie» oder «Gewerkschaftsbeitrag». Tippen Sie "
        "ihren Namen und sagen Sie, was sie verwendet: eine Bestimmungsgrösse (eine Basis, zum "
        "Beispiel den AHV-pflichtigen Lohn), einen Koeffizienten (einen Satz oder eine Menge in "
        "Anzahl, Stunden oder Tagen), einen Arbeitgeberanteil. Beispiel: ein Berufsbeitrag von 0.4"
        " % auf dem AHV-Lohn hat eine Bestimmungsgrösse (die AHV-Basis), einen Koeffizienten (0.4)"
        " und einen Arbeitgeberanteil.\n\nStellen Sie danach ihre Basen und ihre Berechnung im "
        "Lohnarteneditor ein."),
    "hidd_newass": (
        "Donne le nom d'une nouvelle assurance LPP, d'une nouvelle caisse maladie ou d'un nouveau "
        "modèle d'exportation. Prenez le nom sous lequel la caisse vous écrit, par exemple « "
        "Fondation LPP Métiers 2027 » ou « Caisse IJM Helvetia », pour la reconnaître dans les "
        "données des employés. Le nom doit être nouveau dans sa liste; la caisse créée n'a pas "
        "encore de taux.\n\nEnsuite, saisissez ses taux et ses montants limites dans la fenêtre des "
        "assurances ({m:32852}).",
        "Gibt den Namen einer neuen BVG-Versicherung, einer neuen Krankentaggeldkasse oder eines "
        "neuen Exportmodells. Nehmen Sie den Namen, unter dem die Kasse Ihnen schreibt, zum "
        "Beispiel «BVG-Stiftung Gewerbe 2027» oder «KTG Helvetia», um sie in den Daten der "
        "Mitarbeiter zu erkennen. Der Name muss in seiner Liste neu sein; die erstellte Kasse hat "
        "noch keine Sätze.\n\nErfassen Sie danach ihre Sätze und Grenzbeträge im Fenster der "
        "Versicherungen ({m:32852})."),
    "hidd_renameass": (
        "Change le nom d'une assurance LPP, d'une caisse maladie ou d'un modèle d'exportation. Le "
        "nom actuel est rappelé; tapez le nouveau, par exemple quand la caisse de pension a "
        "fusionné et s'appelle désormais « Fondation LPP Romandie ». Les employés qui ont cette "
        "caisse la gardent sous son nouveau nom, avec ses taux; le nom doit être nouveau dans sa "
        "liste.\n\nEnsuite, OK; contrôlez les taux de la caisse renommée ({m:32852}).",
        "Ändert den Namen einer BVG-Versicherung, einer Krankentaggeldkasse oder eines "
        "Exportmodells. Der aktuelle Name wird angezeigt; tippen Sie den neuen, zum Beispiel wenn "
        "die Pensionskasse fusioniert hat und nun «BVG-Stiftung Ostschweiz» heisst. Die "
        "Mitarbeiter mit dieser Kasse behalten sie unter ihrem neuen Namen, mit ihren Sätzen; der "
        "Name muss in seiner Liste neu sein.\n\nDanach OK; prüfen Sie die Sätze der umbenannten "
        "Kasse ({m:32852})."),
    "hid_options_mode": (
        "Passe du mode simplifié au mode complet et retour. Le mode simplifié montre ce qu'il faut"
        " pour payer les salaires: employés, salaires du mois, impressions, paiements. Le mode "
        "complet ajoute les définitions: rubriques et calculs, présentations, comptabilisation, "
        "importations. Si le fichier a un mot de passe pour le mode complet ({m:32805}), il est "
        "demandé une fois; la première fois, le mode complet ouvre les définitions générales "
        "({m:32858}). Le nom de la commande dit le mode où elle mène.\n\nEnsuite, revenez au mode "
        "simplifié quand les définitions sont faites.",
        "Wechselt vom vereinfachten zum vollständigen Modus und zurück. Der vereinfachte Modus "
        "zeigt, was es zum Zahlen der Löhne braucht: Mitarbeiter, Löhne des Monats, Drucke, "
        "Zahlungen. Der vollständige Modus fügt die Definitionen hinzu: Lohnarten und "
        "Berechnungen, Präsentationen, Verbuchung, Importe. Hat die Datei ein Passwort für den "
        "vollständigen Modus ({m:32805}), wird es einmal verlangt; beim ersten Mal öffnet der "
        "vollständige Modus die allgemeinen Definitionen ({m:32858}). Der Name des Befehls nennt "
        "den Modus, zu dem er führt.\n\nKehren Sie danach in den vereinfachten Modus zurück, wenn "
        "die Definitionen gemacht sind."),
    "hid_gencar": (
        "Choisit la police des tableaux de la fenêtre du fichier: la liste des employés et le "
        "tableau général. Une police plus grande, par exemple 11 points au lieu de 9, rend les "
        "montants plus lisibles sur un grand écran; une plus petite montre plus de mois à la fois."
        " Le choix est enregistré avec le fichier et ne change pas les impressions, dont la police"
        " se règle dans chaque présentation ({m:32777}).\n\nEnsuite, enregistrez le fichier pour "
        "garder la police ({m:57603}).",
        "Wählt die Schrift der Tabellen im Fenster der Datei: die Liste der Mitarbeiter und die "
        "Gesamttabelle. Eine grössere Schrift, zum Beispiel 11 Punkt statt 9, macht die Beträge "
        "auf einem grossen Bildschirm lesbarer; eine kleinere zeigt mehr Monate auf einmal. Die "
        "Wahl wird mit der Datei gespeichert und ändert die Drucke nicht, deren Schrift in jeder "
        "Präsentation eingestellt wird ({m:32777}).\n\nSpeichern Sie danach die Datei, um die "
        "Schrift zu behalten ({m:57603})."),
    "hidd_allsheet": (
        "Un formulaire de saisie: les rubriques d'un employé, de l'entreprise ou d'un groupe, page"
        " par page. Chaque ligne montre une rubrique avec ses colonnes: déterminant (la base, par "
        "exemple le salaire soumis), coefficient (le taux ou la quantité, par exemple 162.5 "
        "heures), montant, et les cases qui disent si elle est soumise à l'AVS; le total de la "
        "page est en bas. Tapez dans une case blanche; les cases grises sont calculées. "
        "Configurer... règle les onglets: leur titre, leur condition d'affichage, les rubriques de"
        " l'onglet courant et l'onglet où vont les nouvelles rubriques; Mémoriser garde cette "
        "disposition.\n\nEnsuite, OK enregistre les valeurs saisies.",
        "Ein Erfassungsformular: die Lohnarten eines Mitarbeiters, der Firma oder einer Gruppe, "
        "Seite um Seite. Jede Zeile zeigt eine Lohnart mit ihren Spalten: Bestimmungsgrösse (die "
        "Basis, zum Beispiel der pflichtige Lohn), Koeffizient (der Satz oder die Menge, zum "
        "Beispiel 162.5 Stunden), Betrag, und die Felder, die sagen, ob sie AHV-pflichtig ist; das"
        " Total der Seite steht unten. Tippen Sie in ein weisses Feld; die grauen Felder sind "
        "berechnet. Konfigurieren... stellt die Register ein: ihren Titel, ihre Anzeigebedingung, "
        "die Lohnarten des aktuellen Registers und das Register, in das neue Lohnarten kommen; "
        "Speichern behält diese Anordnung.\n\nDanach speichert OK die erfassten Werte."),
    "hidd_show_diff": (
        "Le salaire vient de changer en le refaisant: la liste montre chaque rubrique dont le "
        "montant a changé, avec sa valeur avant et après. Exemple: après une hausse du salaire "
        "convenu de 6'000.00 à 6'200.00, le salaire mensuel passe de 6'000.00 à 6'200.00 et la "
        "cotisation AVS/AI/APG de 318.00 à 328.60. Contrôlez que chaque changement est voulu; "
        "Copier met la liste dans le presse-papiers, par exemple pour une note à la fiduciaire.\n\n"
        "Ensuite, fermez; si un changement n'est pas voulu, corrigez les données de l'employé "
        "({m:111}).",
        "Der Lohn hat sich beim Neuberechnen eben geändert: die Liste zeigt jede Lohnart, deren "
        "Betrag sich geändert hat, mit ihrem Wert vorher und nachher. Beispiel: nach einer "
        "Erhöhung des vereinbarten Lohns von 6'000.00 auf 6'200.00 geht der Monatslohn von "
        "6'000.00 auf 6'200.00 und der AHV/IV/EO-Beitrag von 318.00 auf 328.60. Prüfen Sie, ob "
        "jede Änderung gewollt ist; Kopieren legt die Liste in die Zwischenablage, zum Beispiel "
        "für eine Notiz an den Treuhänder.\n\nSchliessen Sie danach; ist eine Änderung nicht "
        "gewollt, korrigieren Sie die Daten des Mitarbeiters ({m:111})."),
    "hidd_raison": (
        "Les raisons de salaire: des libellés qui disent pourquoi un montant est payé, par exemple"
        " « Vacances », « Maladie », « Service militaire » ou « Heures supplémentaires ». Une "
        "raison choisie dans le salaire du mois apparaît sur la fiche de salaire à côté du "
        "montant, et une absence pour maladie ou service militaire se retrouve ainsi pour les "
        "demandes d'indemnités journalières ou d'APG. Ajouter crée une raison, Supprimer enlève "
        "celle choisie.\n\nEnsuite, OK; choisissez la raison dans le salaire du mois ({m:32779}).",
        "Die Lohngründe: Bezeichnungen, die sagen, warum ein Betrag bezahlt wird, zum Beispiel "
        "«Ferien», «Krankheit», «Militärdienst» oder «Überstunden». Ein im Lohn des Monats "
        "gewählter Grund erscheint auf der Lohnabrechnung neben dem Betrag, und eine Abwesenheit "
        "wegen Krankheit oder Militärdienst findet sich so für die Anträge auf Taggeld oder EO "
        "wieder. Hinzufügen erstellt einen Grund, Löschen entfernt den gewählten.\n\nDanach OK; "
        "wählen Sie den Grund im Lohn des Monats ({m:32779})."),
    "hidd_refait": (
        "Le programme refait certains calculs du fichier, par exemple après l'ouverture d'un "
        "fichier d'une version précédente ou un changement des taux de l'année: les salaires non "
        "bloqués sont recalculés avec les rubriques et les coefficients du moment. Patientez "
        "jusqu'à la fin; ne fermez pas le programme pendant ce temps. Pensez ensuite à enregistrer"
        " le fichier en quittant, sinon le calcul sera refait à la prochaine ouverture.\n\nEnsuite, "
        "contrôlez les salaires du mois en cours dans le tableau général.",
        "Das Programm berechnet gewisse Werte der Datei neu, zum Beispiel nach dem Öffnen einer "
        "Datei einer früheren Version oder einer Änderung der Sätze des Jahres: die nicht "
        "gesperrten Löhne werden mit den aktuellen Lohnarten und Koeffizienten neu berechnet. "
        "Warten Sie bis zum Ende; schliessen Sie das Programm währenddessen nicht. Denken Sie "
        "danach daran, die Datei beim Verlassen zu speichern, sonst wird die Berechnung beim "
        "nächsten Öffnen wiederholt.\n\nPrüfen Sie danach die Löhne des laufenden Monats in der "
        "Gesamttabelle."),
    "hidd_aspect": (
        "L'aspect d'un rectangle de la présentation, ou d'un champ avec cadre. Les bords gauche, "
        "droit, supérieur et inférieur ont chacun leur trait: aucun, mince (1 point), fin (0.25 "
        "mm), moyen (0.5 mm), gras (1 mm), épais (1.5 mm) ou extra (2 mm); « Tous les bords "
        "identiques » les règle ensemble. Le rayon arrondit les coins, par exemple 2 mm. Bords...,"
        " Fond... et Contenu... choisissent leurs couleurs; « Sans fond » laisse voir ce qui est "
        "dessous, « Pas imprimé » le garde seulement à l'écran. Exemple: un cadre moyen autour du "
        "net à payer, fond gris clair.\n\nEnsuite, OK; voyez le résultat dans le dessinateur.",
        "Das Aussehen eines Rechtecks der Präsentation oder eines Felds mit Rahmen. Linker, "
        "rechter, oberer und unterer Rand haben je ihre Linie: keiner, dünn (1 Punkt), fein (0.25 "
        "mm), mittel (0.5 mm), fett (1 mm), dick (1.5 mm) oder extra (2 mm); «Alle Ränder gleich» "
        "stellt sie zusammen ein. Der Radius rundet die Ecken, zum Beispiel 2 mm. Ränder..., "
        "Hintergrund... und Inhalt... wählen ihre Farben; «Ohne Hintergrund» lässt sehen, was "
        "darunter liegt, «Nicht gedruckt» behält es nur am Bildschirm. Beispiel: ein mittlerer "
        "Rahmen um die Auszahlung, Hintergrund hellgrau.\n\nDanach OK; sehen Sie das Ergebnis im "
        "Zeichner."),
    "hidd_daspect": (
        "Le format d'un champ date de la présentation. Jour, mois et année se choisissent chacun: "
        "jour « 1 » ou « 01 », mois « 2 », « 02 », « février » ou « FEV », année « 01 » ou « 2001 "
        "», ou rien. Exemple: 01, 02 et 2001 impriment la date d'entrée 16.03.2027 comme "
        "16.03.2027; 1, février et rien impriment « 16 mars ». « Limité à la période » n'imprime "
        "la date que si elle tombe dans la période imprimée (une date de sortie sur la fiche du "
        "mois de sortie seulement); « Rien si hors période » laisse alors le champ vide.\n\nEnsuite,"
        " OK; contrôlez l'aperçu de l'impression.",
        "Das Format eines Datumsfelds der Präsentation. Tag, Monat und Jahr werden je gewählt: Tag"
        " «1» oder «01», Monat «2», «02», «Februar» oder «FEB», Jahr «01» oder «2001», oder "
        "nichts. Beispiel: 01, 02 und 2001 drucken das Eintrittsdatum 16.03.2027 als 16.03.2027; "
        "1, Februar und nichts drucken «16. März». «Auf die Periode begrenzt» druckt das Datum "
        "nur, wenn es in die gedruckte Periode fällt (ein Austrittsdatum nur auf der Abrechnung "
        "des Austrittsmonats); «Nichts ausserhalb der Periode» lässt das Feld dann leer.\n\nDanach "
        "OK; prüfen Sie die Druckvorschau."),
    "hidd_format": (
        "Le format d'impression d'une rubrique dans la présentation. Pour les montants: le nombre "
        "de décimales (2 pour 318.00), le séparateur des milliers (l'apostrophe de 6'000.00), "
        "l'affichage des nombres négatifs, « Déduction en négatif » (-318.00 au lieu de 318.00) et"
        " « N'imprime pas les montants nuls ». Les heures peuvent s'imprimer en heures et minutes "
        "(7:30) plutôt qu'en décimales (7.50). Pour le texte: le nom de la rubrique, son numéro ou"
        " son nom complet; « Compta » imprime ses comptes au débit et au crédit et son libellé, "
        "pour une liste de contrôle des écritures.\n\nEnsuite, OK; contrôlez l'aperçu de "
        "l'impression.",
        "Das Druckformat einer Lohnart in der Präsentation. Für Beträge: die Anzahl Dezimalstellen"
        " (2 für 318.00), das Tausendertrennzeichen (der Apostroph von 6'000.00), die Anzeige "
        "negativer Zahlen, «Abzug negativ» (-318.00 statt 318.00) und «Nullbeträge nicht drucken»."
        " Stunden können in Stunden und Minuten (7:30) statt in Dezimalen (7.50) gedruckt werden. "
        "Für den Text: der Name der Lohnart, ihre Nummer oder ihr vollständiger Name; "
        "«Buchhaltung» druckt ihre Soll- und Haben-Konten und ihren Buchungstext, für eine "
        "Kontrollliste der Buchungen.\n\nDanach OK; prüfen Sie die Druckvorschau."),
    "hidd_sommemois": (
        "La période dont un champ de la présentation fait la somme: le mois courant (le mois "
        "imprimé), toute l'année, le trimestre courant, le cumul de janvier au mois courant, ou la"
        " somme de mois choisis. Exemple: sur la fiche de salaire de mars, le salaire AVS « Cumul "
        "au mois courant » imprime 18'000.00 pour trois mois à 6'000.00, utile pour suivre le "
        "plafond AC de 148'200.00. Pour un décompte trimestriel de la caisse AVS, choisissez « "
        "Trimestre courant ».\n\nEnsuite, OK; contrôlez l'aperçu de l'impression.",
        "Die Periode, über die ein Feld der Präsentation summiert: der aktuelle Monat (der "
        "gedruckte Monat), das ganze Jahr, das aktuelle Quartal, die Summe von Januar bis zum "
        "aktuellen Monat oder die Summe gewählter Monate. Beispiel: auf der Lohnabrechnung des "
        "März druckt der AHV-Lohn «Kumuliert bis zum aktuellen Monat» 18'000.00 für drei Monate zu"
        " 6'000.00, nützlich, um den ALV-Höchstlohn von 148'200.00 zu verfolgen. Für eine "
        "Quartalsabrechnung der AHV-Kasse wählen Sie «Aktuelles Quartal».\n\nDanach OK; prüfen Sie "
        "die Druckvorschau."),
    "hidd_sommeempl": (
        "Pour qui un champ d'une liste fait la somme: l'employé courant (une ligne par employé) ou"
        " tous les employés (le total de la liste). Sur une liste de plusieurs pages, « Report "
        "pages précédentes » imprime en haut de page le total des pages d'avant, « Cumul en fin de"
        " page » le total jusqu'à cette page et « Total de la page » celui de la page seule. "
        "Exemple: la liste des salaires de mars imprime le salaire AVS de chaque employé et, en "
        "bas, le total des cotisations AVS/AI/APG à payer à la caisse.\n\nEnsuite, OK; contrôlez "
        "l'aperçu de l'impression.",
        "Für wen ein Feld einer Liste summiert: der aktuelle Mitarbeiter (eine Zeile pro "
        "Mitarbeiter) oder alle Mitarbeiter (das Total der Liste). Auf einer mehrseitigen Liste "
        "druckt «Übertrag der vorherigen Seiten» oben auf der Seite das Total der vorherigen "
        "Seiten, «Kumuliert am Seitenende» das Total bis zu dieser Seite und «Seitentotal» das der"
        " Seite allein. Beispiel: die Lohnliste des März druckt den AHV-Lohn jedes Mitarbeiters "
        "und unten das Total der an die Kasse zu zahlenden AHV/IV/EO-Beiträge.\n\nDanach OK; prüfen "
        "Sie die Druckvorschau."),
    "hid_view_griddef": (
        "La grille du dessinateur aide à placer les objets d'une présentation en lignes et "
        "colonnes régulières. Le pas horizontal et le pas vertical donnent l'écart entre ses "
        "points, par exemple 2 et 4 en millimètres (« Unités en millimètres »); sinon en points. "
        "Avec la grille magnétique, un objet tracé ou déplacé se pose sur le point le plus proche,"
        " ce qui aligne les montants d'une fiche sans effort. {m:32843} montre ou cache la grille."
        "\n\nEnsuite, OK; alignez les objets déjà placés avec « Aligner sur la grille ».",
        "Das Raster des Zeichners hilft, die Objekte einer Präsentation in regelmässigen Zeilen "
        "und Spalten zu platzieren. Horizontaler und vertikaler Schritt geben den Abstand seiner "
        "Punkte, zum Beispiel 2 und 4 in Millimetern («Einheiten in Millimetern»); sonst in "
        "Punkten. Mit dem magnetischen Raster legt sich ein gezeichnetes oder verschobenes Objekt "
        "auf den nächsten Punkt, was die Beträge einer Abrechnung mühelos ausrichtet. {m:32843} "
        "zeigt oder verbirgt das Raster.\n\nDanach OK; richten Sie schon platzierte Objekte mit «Am "
        "Raster ausrichten» aus."),
    "hidd_fieldchoise": (
        "Choisit une rubrique dans la liste des rubriques du fichier, par exemple pour l'ajouter à"
        " un modèle d'exportation ou à un calcul. Tapez une partie du nom dans « contient », par "
        "exemple « AVS »: la liste ne garde que les rubriques dont le nom la contient. Chaque "
        "ligne montre le numéro de la rubrique, son préfixe (@Donnée, @Ind, @Déd, @Brut...) qui "
        "dit son genre, et son nom. Double-cliquez la rubrique voulue ou choisissez-la et OK.",
        "Wählt eine Lohnart aus der Liste der Lohnarten der Datei, zum Beispiel um sie einem "
        "Exportmodell oder einer Berechnung hinzuzufügen. Tippen Sie einen Teil des Namens in "
        "«enthält», zum Beispiel «AHV»: die Liste behält nur die Lohnarten, deren Name ihn "
        "enthält. Jede Zeile zeigt die Nummer der Lohnart, ihr Präfix (@Daten, @Zul, @Abz, "
        "@Brutto...), das ihre Art sagt, und ihren Namen. Doppelklicken Sie die gewünschte Lohnart"
        " oder wählen Sie sie und OK."),
    "hidd_setcompta": (
        "Choisit le fichier de la comptabilité qui reçoit les écritures des salaires, et la "
        "période comptable à laquelle elles appartiennent, par exemple du 01.01.2027 au 31.12.2027"
        " pour des salaires de mars 2027. Parcourir... choisit le fichier comptable. « provisoire "
        "» passe les écritures dans un fichier qui n'est qu'un remplaçant du vrai, pour un essai; "
        "« Comptabilisation délocalisée » prépare un paquet pour une comptabilité tenue sur un "
        "autre poste (par exemple chez la fiduciaire). Continuer poursuit avec ce fichier.\n\n"
        "Ensuite, contrôlez les écritures proposées avant de les passer.",
        "Wählt die Datei der Buchhaltung, die die Buchungen der Löhne erhält, und die "
        "Buchungsperiode, zu der sie gehören, zum Beispiel vom 01.01.2027 bis 31.12.2027 für die "
        "Löhne des März 2027. Durchsuchen... wählt die Buchhaltungsdatei. «provisorisch» überträgt"
        " die Buchungen in eine Datei, die nur Platzhalter der richtigen ist, für einen Versuch; "
        "«Ausgelagerte Verbuchung» bereitet ein Paket für eine Buchhaltung auf einem anderen "
        "Arbeitsplatz vor (zum Beispiel beim Treuhänder). Weiter fährt mit dieser Datei fort.\n\n"
        "Prüfen Sie danach die vorgeschlagenen Buchungen, bevor Sie sie übertragen."),
    "hidd_tri": (
        "L'ordre des écritures remises à la comptabilité: trois clés de tri, la première, la "
        "seconde et la troisième, choisies parmi la date, le compte au débit, le compte au crédit,"
        " la pièce, le libellé et les autres colonnes. Exemple: trier d'abord par compte au débit,"
        " puis par date, met ensemble toutes les charges de salaires (5000) et toutes les charges "
        "sociales (5700). L'ordre ne change pas les montants, seulement la lecture du journal.\n\n"
        "Ensuite, OK; visualisez le résultat.",
        "Die Reihenfolge der an die Buchhaltung übergebenen Buchungen: drei Sortierschlüssel, der "
        "erste, zweite und dritte, gewählt unter Datum, Soll-Konto, Haben-Konto, Beleg, Text und "
        "den anderen Spalten. Beispiel: zuerst nach Soll-Konto, dann nach Datum sortiert, stehen "
        "alle Lohnaufwände (5000) und alle Sozialversicherungsaufwände (5700) beisammen. Die "
        "Reihenfolge ändert die Beträge nicht, nur das Lesen des Journals.\n\nDanach OK; zeigen Sie "
        "das Ergebnis an."),
    "hidd_visua": (
        "Les écritures d'une suite de séries et de dates, telles qu'elles ont été remises ou "
        "seront remises à la comptabilité: date, compte au débit et au crédit, pièce, libellé, "
        "montant, code TVA, monnaie, code analytique et période. Choisissez les séries (« Montre "
        "les séries entre... et ») et les dates (du 01.03.2027 au 31.03.2027); « Affiche trié par "
        "date » les range par date. Groupements... ouvre les critères de regroupement; Exporter..."
        " écrit les écritures dans un fichier texte, par exemple pour la fiduciaire.\n\nEnsuite, "
        "fermez et comptabilisez, ou corrigez les comptes des rubriques ({m:32808}).",
        "Die Buchungen einer Folge von Serien und Daten, wie sie der Buchhaltung übergeben wurden "
        "oder werden: Datum, Soll- und Haben-Konto, Beleg, Text, Betrag, MWST-Code, Währung, "
        "Kostenstelle und Periode. Wählen Sie die Serien («Zeigt die Serien zwischen... und») und "
        "die Daten (vom 01.03.2027 bis 31.03.2027); «Nach Datum sortiert anzeigen» ordnet sie nach"
        " Datum. Gruppierungen... öffnet die Gruppierungskriterien; Exportieren... schreibt die "
        "Buchungen in eine Textdatei, zum Beispiel für den Treuhänder.\n\nSchliessen Sie danach und "
        "verbuchen Sie, oder korrigieren Sie die Konten der Lohnarten ({m:32808})."),
    "hidd_defdate": (
        "La période de groupement d'une règle de regroupement: les écritures qui tombent dans la "
        "même période sont réunies en une seule. Tapez le nombre de jours et la date de départ, "
        "par exemple 30 jours à compter du 01.01.2027 pour une écriture par mois (les mois sont "
        "comptés à 30 jours), ou 90 jours pour une écriture par trimestre, comme le décompte de la"
        " caisse AVS.\n\nEnsuite, OK; visualisez les écritures regroupées.",
        "Die Gruppierungsperiode einer Gruppierungsregel: die Buchungen, die in dieselbe Periode "
        "fallen, werden zu einer einzigen zusammengefasst. Tippen Sie die Anzahl Tage und das "
        "Anfangsdatum, zum Beispiel 30 Tage ab dem 01.01.2027 für eine Buchung pro Monat (die "
        "Monate werden zu 30 Tagen gezählt), oder 90 Tage für eine Buchung pro Quartal, wie die "
        "Abrechnung der AHV-Kasse.\n\nDanach OK; zeigen Sie die gruppierten Buchungen an."),
    "hidd_error": (
        "Des écritures générées ont des erreurs et ne peuvent pas être remises à la comptabilité: "
        "un compte qui n'existe pas dans le plan comptable, un compte manquant, une date hors de "
        "l'exercice, un code TVA inconnu. La liste montre les écritures de la série; Suivante "
        "passe d'une erreur à la suivante et sélectionne l'écriture concernée, par exemple une "
        "cotisation LPP au crédit d'un compte 2272 qui n'existe pas.\n\nEnsuite, corrigez les "
        "comptes de la rubrique ({m:32808}) ou le plan comptable, puis comptabilisez à nouveau.",
        "Erzeugte Buchungen haben Fehler und können der Buchhaltung nicht übergeben werden: ein "
        "Konto, das im Kontenplan nicht besteht, ein fehlendes Konto, ein Datum ausserhalb des "
        "Geschäftsjahrs, ein unbekannter MWST-Code. Die Liste zeigt die Buchungen der Serie; "
        "Nächste geht von einem Fehler zum nächsten und wählt die betroffene Buchung aus, zum "
        "Beispiel einen BVG-Beitrag im Haben eines Kontos 2272, das nicht besteht.\n\nKorrigieren "
        "Sie danach die Konten der Lohnart ({m:32808}) oder den Kontenplan und verbuchen Sie "
        "erneut."),
    "hidd_warning": (
        "Le fichier d'échange de la comptabilité et le fichier de salaires ne disent pas la même "
        "chose des séries déjà comptabilisées: par exemple la comptabilité a reçu une série plus "
        "récente que celle que le fichier de salaires connaît, parce qu'une ancienne copie du "
        "fichier de salaires a été restituée. OK met le fichier d'échange en accord avec le "
        "fichier de salaires; Annuler arrête sans rien comptabiliser.\n\nEnsuite, contrôlez dans la "
        "comptabilité qu'aucune série n'est passée deux fois.",
        "Die Austauschdatei der Buchhaltung und die Lohndatei sagen nicht dasselbe über die schon "
        "verbuchten Serien: zum Beispiel hat die Buchhaltung eine neuere Serie erhalten, als die "
        "Lohndatei kennt, weil eine alte Kopie der Lohndatei wiederhergestellt wurde. OK bringt "
        "die Austauschdatei in Einklang mit der Lohndatei; Abbrechen hört auf, ohne zu verbuchen."
        "\n\nPrüfen Sie danach in der Buchhaltung, dass keine Serie zweimal übertragen ist."),
    "hidd_warning2": (
        "Des séries que le fichier de salaires croit comptabilisées ont été annulées dans le "
        "fichier d'échange de la comptabilité, par exemple après une annulation faite depuis un "
        "autre poste. OK met le fichier d'échange en accord avec le fichier de salaires, qui "
        "pourra comptabiliser ces mois à nouveau; Annuler arrête sans rien changer.\n\nEnsuite, "
        "comptabilisez à nouveau les mois annulés ({m:32809}) et contrôlez la comptabilité.",
        "Serien, die die Lohndatei für verbucht hält, wurden in der Austauschdatei der Buchhaltung"
        " zurückgenommen, zum Beispiel nach einer Stornierung von einem anderen Arbeitsplatz aus. "
        "OK bringt die Austauschdatei in Einklang mit der Lohndatei, die diese Monate neu "
        "verbuchen kann; Abbrechen hört auf, ohne etwas zu ändern.\n\nVerbuchen Sie danach die "
        "zurückgenommenen Monate neu ({m:32809}) und prüfen Sie die Buchhaltung."),
    "hidd_setgroups": (
        "Les critères de regroupement des écritures: chaque ligne est une règle qui réunit des "
        "écritures en une seule. Une règle dit pour quelle période (Préciser...), quels comptes au"
        " débit et au crédit elle prend (par exemple 5700 et 2271 pour les cotisations AVS), et "
        "quelle pièce et quel libellé donner à l'écriture réunie (« Cotisations AVS mars 2027 »). "
        "Ajouter, Dupliquer, Supprimer, Monter et Descendre tiennent la liste: la première règle "
        "qui convient s'applique. Visualise... montre le résultat; « Définir les critères de "
        "tri... » range les écritures.\n\nEnsuite, OK; comptabilisez.",
        "Die Gruppierungskriterien der Buchungen: jede Zeile ist eine Regel, die Buchungen zu "
        "einer einzigen zusammenfasst. Eine Regel sagt, für welche Periode (Festlegen...), welche "
        "Soll- und Haben-Konten sie nimmt (zum Beispiel 5700 und 2271 für die AHV-Beiträge) und "
        "welchen Beleg und Text die zusammengefasste Buchung erhält («AHV-Beiträge März 2027»). "
        "Hinzufügen, Duplizieren, Löschen, Nach oben und Nach unten verwalten die Liste: die erste"
        " passende Regel gilt. Anzeigen... zeigt das Ergebnis; «Sortierkriterien definieren...» "
        "ordnet die Buchungen.\n\nDanach OK; verbuchen Sie."),
    "hidd_remove": (
        "Retire de la comptabilité des séries d'écritures déjà passées: la série choisie et toutes"
        " les suivantes. La liste montre les écritures des séries (date, comptes, pièce, libellé, "
        "montant, référence, TVA), « Triées par date » si vous le voulez. Choisissez à partir de "
        "quelle série retirer, par exemple celle des salaires de mars si un salaire de mars doit "
        "être corrigé. Après l'annulation, le mois peut être corrigé et comptabilisé à nouveau.\n\n"
        "Ensuite, débloquez et corrigez le mois ({m:32827}), puis comptabilisez ({m:32809}).",
        "Nimmt schon übertragene Buchungsserien aus der Buchhaltung zurück: die gewählte Serie und"
        " alle folgenden. Die Liste zeigt die Buchungen der Serien (Datum, Konten, Beleg, Text, "
        "Betrag, Referenz, MWST), auf Wunsch «Nach Datum sortiert». Wählen Sie, ab welcher Serie "
        "zurückgenommen wird, zum Beispiel die der März-Löhne, wenn ein März-Lohn korrigiert "
        "werden muss. Nach der Stornierung kann der Monat korrigiert und neu verbucht werden.\n\n"
        "Entsperren und korrigieren Sie danach den Monat ({m:32827}) und verbuchen Sie "
        "({m:32809})."),
    "hidd_avert": (
        "Une information de la comptabilisation, par exemple que les écritures ont été remises au "
        "fichier d'échange et seront lues par la comptabilité à sa prochaine ouverture, ou qu'une "
        "comptabilisation délocalisée attend son paquet. Lisez-la puis OK. « Ne plus afficher ce "
        "dialogue dans le futur » ne montre plus cette information-là; les erreurs et "
        "avertissements restent toujours affichés.\n\nEnsuite, ouvrez la comptabilité et contrôlez "
        "les écritures reçues.",
        "Eine Information der Verbuchung, zum Beispiel dass die Buchungen der Austauschdatei "
        "übergeben wurden und von der Buchhaltung beim nächsten Öffnen gelesen werden, oder dass "
        "eine ausgelagerte Verbuchung auf ihr Paket wartet. Lesen Sie sie und dann OK. «Diesen "
        "Dialog künftig nicht mehr anzeigen» zeigt diese Information nicht mehr; Fehler und "
        "Warnungen werden immer angezeigt.\n\nÖffnen Sie danach die Buchhaltung und prüfen Sie die "
        "erhaltenen Buchungen."),
    "hidd_unlocal": (
        "La comptabilité est tenue sur un autre poste, par exemple chez la fiduciaire: les "
        "écritures partent dans un paquet. Choisissez comment: sur un lecteur amovible (clé USB), "
        "par e-mail (le paquet est joint au message), ou dans un autre dossier (Parcourir..., par "
        "exemple un dossier partagé). Le choix est gardé pour la prochaine fois. Le paquet "
        "contient les écritures de la série et rien d'autre du fichier de salaires.\n\nEnsuite, "
        "faites lire le paquet par la comptabilité de l'autre poste.",
        "Die Buchhaltung wird auf einem anderen Arbeitsplatz geführt, zum Beispiel beim "
        "Treuhänder: die Buchungen gehen in einem Paket weg. Wählen Sie wie: auf einen "
        "Wechseldatenträger (USB-Stick), per E-Mail (das Paket hängt an der Nachricht) oder in "
        "einen anderen Ordner (Durchsuchen..., zum Beispiel einen freigegebenen Ordner). Die Wahl "
        "bleibt für das nächste Mal. Das Paket enthält die Buchungen der Serie und sonst nichts "
        "aus der Lohndatei.\n\nLassen Sie danach das Paket von der Buchhaltung des anderen "
        "Arbeitsplatzes lesen."),
    "hidd_wait": (
        "Une opération longue est en cours: compression d'une sauvegarde, restitution, lecture "
        "d'un gros fichier ou calcul de tous les salaires. La fenêtre montre ce qui se fait et, "
        "quand c'est possible, l'avancement (par exemple « 12 fichiers sur 40 »). Attendez la fin;"
        " le programme ne répond pas entre-temps aux autres commandes. N'éteignez pas l'ordinateur"
        " et ne retirez pas la clé USB d'une sauvegarde avant la fin: l'archive serait incomplète."
        "\n\nEnsuite, la fenêtre se ferme seule et le programme dit si l'opération a réussi.",
        "Ein langer Vorgang läuft: Komprimieren einer Sicherung, Wiederherstellen, Lesen einer "
        "grossen Datei oder Berechnen aller Löhne. Das Fenster zeigt, was geschieht, und wenn "
        "möglich den Fortschritt (zum Beispiel «12 Dateien von 40»). Warten Sie bis zum Ende; das "
        "Programm reagiert währenddessen nicht auf andere Befehle. Schalten Sie den Computer nicht"
        " aus und ziehen Sie den USB-Stick einer Sicherung nicht vor dem Ende ab: das Archiv wäre "
        "unvollständig.\n\nDanach schliesst sich das Fenster von selbst und das Programm sagt, ob "
        "der Vorgang gelungen ist."),
    "hidd_waitopen": (
        "Le fichier nommé est en train de s'ouvrir: le programme lit ses employés, ses salaires et"
        " ses définitions, et refait si besoin les calculs d'un fichier d'une version précédente. "
        "Un fichier de plusieurs années de salaires ou ouvert depuis un dossier du réseau peut "
        "prendre quelques secondes. Attendez la fin; si le fichier est endommagé, le programme le "
        "dit et propose l'ouverture en cas de problème ({m:32982}).\n\nEnsuite, le fichier s'affiche"
        " dans sa fenêtre.",
        "Die genannte Datei wird geöffnet: das Programm liest ihre Mitarbeiter, Löhne und "
        "Definitionen und berechnet wenn nötig die Werte einer Datei einer früheren Version neu. "
        "Eine Datei mit Löhnen mehrerer Jahre oder aus einem Netzwerkordner kann einige Sekunden "
        "brauchen. Warten Sie bis zum Ende; ist die Datei beschädigt, sagt es das Programm und "
        "bietet das Öffnen im Problemfall an ({m:32982}).\n\nDanach erscheint die Datei in ihrem "
        "Fenster."),
    "hidd_multichoise": (
        "Plusieurs sauvegardes ont été trouvées sur le support ou dans le dossier choisi: la liste"
        " montre chacune avec le nom de son archive et sa date, par exemple « paie.sk1 02.12.2027 "
        "17:04:11 ». Choisissez celle à restituer, en général la plus récente faite avant le "
        "problème: si le fichier a été abîmé le 3 décembre, prenez celle du 2 décembre.\n\nEnsuite, "
        "OK; la fenêtre suivante dit où le fichier sera restitué.",
        "Auf dem Datenträger oder im gewählten Ordner wurden mehrere Sicherungen gefunden: die "
        "Liste zeigt jede mit dem Namen ihres Archivs und ihrem Datum, zum Beispiel «paie.sk1 "
        "02.12.2027 17:04:11». Wählen Sie die wiederherzustellende, meist die neueste vor dem "
        "Problem: wurde die Datei am 3. Dezember beschädigt, nehmen Sie die vom 2. Dezember.\n\n"
        "Danach OK; das folgende Fenster sagt, wohin die Datei wiederhergestellt wird."),
    "hidd_loadid": (
        "La sauvegarde choisie, avec son commentaire et sa date (« Salaires de mars 2027, avant "
        "clôture », 02.04.2027), et le fichier où elle sera restituée. Le programme propose le "
        "chemin enregistré dans la sauvegarde ou le dossier de travail; Parcourir... en choisit un"
        " autre, par exemple un dossier de contrôle pour comparer sans toucher au fichier actuel. "
        "Détails... montre les fichiers de la sauvegarde. Si un fichier du même nom existe, il "
        "n'est remplacé qu'après votre accord.\n\nEnsuite, OK restitue; ouvrez le fichier et "
        "contrôlez le dernier mois.",
        "Die gewählte Sicherung mit Kommentar und Datum («Löhne März 2027, vor Abschluss», "
        "02.04.2027) und die Datei, in die sie wiederhergestellt wird. Das Programm schlägt den in"
        " der Sicherung gespeicherten Pfad oder den Arbeitsordner vor; Durchsuchen... wählt einen "
        "anderen, zum Beispiel einen Kontrollordner, um zu vergleichen, ohne die aktuelle Datei zu"
        " berühren. Details... zeigt die Dateien der Sicherung. Besteht eine gleichnamige Datei, "
        "wird sie nur mit Ihrer Zustimmung ersetzt.\n\nDanach stellt OK wieder her; öffnen Sie die "
        "Datei und prüfen Sie den letzten Monat."),
    "hidd_info": (
        "Les fichiers d'une sauvegarde: le dossier d'où ils sont lus et la liste des fichiers avec"
        " leur taille, par exemple « Salaires 2027.sal6 20 Ko ». Un fichier marqué « fichier "
        "manquant » n'est pas dans le dossier: il ne sera pas sauvegardé, ou la sauvegarde ne le "
        "contient pas. Lors d'une sauvegarde, le dossier de provenance peut être changé; lors "
        "d'une restitution, il est seulement montré.\n\nEnsuite, Fermer; revenez à la sauvegarde ou "
        "à la restitution.",
        "Die Dateien einer Sicherung: der Ordner, aus dem sie gelesen werden, und die Liste der "
        "Dateien mit ihrer Grösse, zum Beispiel «Löhne 2027.sal6 20 KB». Eine als «Datei fehlt» "
        "markierte Datei ist nicht im Ordner: sie wird nicht gesichert, oder die Sicherung enthält"
        " sie nicht. Beim Sichern kann der Herkunftsordner geändert werden; beim Wiederherstellen "
        "wird er nur angezeigt.\n\nDanach Schliessen; kehren Sie zur Sicherung oder zur "
        "Wiederherstellung zurück."),
    "hidd_sendmail": (
        "Envoie la sauvegarde par e-mail, en général au support ou à la fiduciaire. Choisissez le "
        "destinataire dans la liste (« Veuillez choisir... » ou une autre adresse), puis dites qui"
        " vous êtes: votre société, la personne à contacter chez vous et son téléphone, par "
        "exemple « Fiduciaire Favre SA, Anne Muller, 032 123 45 67 ». Le message s'ouvre dans "
        "votre programme de messagerie avec l'archive jointe; vérifiez-le avant de l'envoyer. Le "
        "fichier contient des salaires: n'envoyez qu'à un destinataire de confiance.",
        "Sendet die Sicherung per E-Mail, meist an den Support oder den Treuhänder. Wählen Sie den"
        " Empfänger in der Liste («Bitte wählen...» oder eine andere Adresse) und sagen Sie dann, "
        "wer Sie sind: Ihre Firma, die Kontaktperson bei Ihnen und ihr Telefon, zum Beispiel "
        "«Treuhand Favre AG, Anne Muller, 032 123 45 67». Die Nachricht öffnet sich in Ihrem "
        "E-Mail-Programm mit dem Archiv im Anhang; prüfen Sie sie vor dem Senden. Die Datei "
        "enthält Löhne: senden Sie nur an einen vertrauenswürdigen Empfänger."),
    "hidd_description": (
        "Décrivez le problème que le support doit voir dans le fichier envoyé: ce que vous avez "
        "fait, ce que le programme a répondu, et ce que vous attendiez. Exemple: « En mars, la "
        "cotisation AC d'Anne Muller est 0.00 alors que son salaire est 6'000.00; en février elle "
        "était 66.00. » Le texte part avec la sauvegarde et aide le support à trouver le problème "
        "sans vous rappeler.",
        "Beschreiben Sie das Problem, das der Support in der gesendeten Datei sehen soll: was Sie "
        "getan haben, was das Programm geantwortet hat und was Sie erwartet haben. Beispiel: «Im "
        "März ist der ALV-Beitrag von Anne Muller 0.00, obwohl ihr Lohn 6'000.00 ist; im Februar "
        "war er 66.00.» Der Text geht mit der Sicherung und hilft dem Support, das Problem ohne "
        "Rückruf zu finden."),
    "hidd_sendcrypto": (
        "Choisit la place de la sauvegarde chiffrée dans l'archive du service de sauvegarde: une "
        "ligne par place, « 2: Salaires 2027 » pour une place occupée, « < libre > » pour une "
        "place vide. Prenez une place libre, ou celle de la sauvegarde du même fichier pour la "
        "remplacer: la sauvegarde qui l'occupait est alors perdue. Exemple: gardez les places 1 à "
        "3 pour les trois derniers mois.\n\nEnsuite, OK envoie la sauvegarde chiffrée.",
        "Wählt den Platz der verschlüsselten Sicherung im Archiv des Sicherungsdienstes: eine "
        "Zeile pro Platz, «2: Löhne 2027» für einen belegten Platz, «< frei >» für einen leeren. "
        "Nehmen Sie einen freien Platz oder den der Sicherung derselben Datei, um sie zu ersetzen:"
        " die Sicherung, die ihn belegte, geht dann verloren. Beispiel: behalten Sie die Plätze 1 "
        "bis 3 für die letzten drei Monate.\n\nDanach sendet OK die verschlüsselte Sicherung."),
    "hidd_sosinfo": (
        "Information importante: le fichier que vous venez d'ouvrir n'est qu'un accès aux données;"
        " les salaires eux-mêmes sont dans un autre fichier, dont la fenêtre donne le dossier et "
        "le nom, par exemple sur le serveur de l'entreprise. Les changements que vous faites vont "
        "dans ce fichier de données. Pour une sauvegarde ou un envoi au support, prenez le fichier"
        " de données, pas ce fichier d'accès.\n\nEnsuite, OK; travaillez normalement.",
        "Wichtige Information: die eben geöffnete Datei ist nur ein Zugang zu den Daten; die Löhne"
        " selbst sind in einer anderen Datei, deren Ordner und Namen das Fenster nennt, zum "
        "Beispiel auf dem Server der Firma. Ihre Änderungen gehen in diese Datendatei. Für eine "
        "Sicherung oder einen Versand an den Support nehmen Sie die Datendatei, nicht diese "
        "Zugangsdatei.\n\nDanach OK; arbeiten Sie normal weiter."),
    "hid_option_f": (
        "Change la langue du programme: menus, fenêtres, messages et ce livre d'aide passent en "
        "français ou en allemand. Les fichiers de salaires ne changent pas: les noms des rubriques"
        " ont leurs deux langues, et chaque fiche de salaire s'imprime dans la langue de l'employé"
        " (donnée de son identité) quand l'impression est en langue automatique. La langue choisie"
        " est gardée pour le prochain démarrage.",
        "Ändert die Sprache des Programms: Menüs, Fenster, Meldungen und dieses Hilfebuch wechseln"
        " auf Französisch oder Deutsch. Die Lohndateien ändern sich nicht: die Namen der Lohnarten"
        " haben ihre beiden Sprachen, und jede Lohnabrechnung wird in der Sprache des Mitarbeiters"
        " gedruckt (Angabe seiner Personalien), wenn der Druck in automatischer Sprache erfolgt. "
        "Die gewählte Sprache bleibt für den nächsten Start."),
    "hid_view_balloon": (
        "Montre ou cache les info-bulles: le petit texte qui apparaît quand la souris s'arrête sur"
        " un bouton de la barre d'outils ou sur une case du tableau général, et qui dit ce que "
        "fait le bouton ou ce que contient la case. Utiles pour apprendre le programme; cachez-les"
        " quand vous le connaissez. Pour une explication complète, Maj+F1 puis un clic sur le "
        "bouton ouvre sa page de ce livre.",
        "Zeigt oder verbirgt die Sprechblasen: den kleinen Text, der erscheint, wenn die Maus auf "
        "einer Schaltfläche der Werkzeugleiste oder einem Feld der Gesamttabelle stehen bleibt, "
        "und der sagt, was die Schaltfläche tut oder was das Feld enthält. Nützlich, um das "
        "Programm zu lernen; verbergen Sie sie, wenn Sie es kennen. Für eine vollständige "
        "Erklärung öffnet Umschalt+F1 und dann ein Klick auf die Schaltfläche ihre Seite in diesem"
        " Buch."),
    "hid_help_faq": (
        "Ouvre dans le navigateur la page des questions fréquentes du support: les réponses aux "
        "questions que les utilisateurs posent le plus souvent, par exemple sur le changement des "
        "taux au 1er janvier, l'impôt à la source d'un nouvel employé ou le certificat de salaire."
        " La commande n'est offerte que si l'adresse de la page est connue. Pour une question sur "
        "une fenêtre, F1 dans cette fenêtre ouvre d'abord sa page de ce livre.",
        "Öffnet im Browser die Seite der häufigen Fragen des Supports: die Antworten auf die "
        "Fragen, die die Benutzer am häufigsten stellen, zum Beispiel zur Änderung der Sätze am 1."
        " Januar, zur Quellensteuer eines neuen Mitarbeiters oder zum Lohnausweis. Der Befehl wird"
        " nur angeboten, wenn die Adresse der Seite bekannt ist. Für eine Frage zu einem Fenster "
        "öffnet F1 in diesem Fenster zuerst seine Seite in diesem Buch."),
    "hid_help_sitenorvale": (
        "Ouvre dans le navigateur le site web de l'éditeur du programme: nouvelles versions, "
        "adaptations aux taux de la nouvelle année, formations et coordonnées du support. Le "
        "programme n'envoie rien au site; il ouvre seulement la page. Avant de changer de version,"
        " faites une sauvegarde de vos fichiers de salaires ({m:32885}).",
        "Öffnet im Browser die Website des Herstellers des Programms: neue Versionen, Anpassungen "
        "an die Sätze des neuen Jahres, Schulungen und Kontaktangaben des Supports. Das Programm "
        "sendet nichts an die Website; es öffnet nur die Seite. Machen Sie vor einem "
        "Versionswechsel eine Sicherung Ihrer Lohndateien ({m:32885})."),
    "hid_file_mru_file1": (
        "Les derniers fichiers de salaires ouverts, en bas du menu Fichier: un clic rouvre le "
        "fichier sans passer par la fenêtre d'ouverture, par exemple « 1 Salaires 2027 ». Le plus "
        "récent est en haut. Un fichier déplacé ou effacé depuis ne s'ouvre plus et le programme "
        "le dit; ouvrez-le alors depuis son nouveau dossier ({m:57601}).",
        "Die zuletzt geöffneten Lohndateien, unten im Menü Datei: ein Klick öffnet die Datei "
        "wieder, ohne das Öffnen-Fenster, zum Beispiel «1 Löhne 2027». Die neueste steht oben. "
        "Eine seither verschobene oder gelöschte Datei öffnet sich nicht mehr, und das Programm "
        "sagt es; öffnen Sie sie dann aus ihrem neuen Ordner ({m:57601})."),
    "hid_window_all": (
        "La liste de toutes les fenêtres ouvertes du programme: les fenêtres des fichiers de "
        "salaires et celles de leurs présentations, par exemple « Salaires 2027 » et « Salaires "
        "2027 - Fiche de salaire ». Choisissez-en une pour la mettre devant les autres. Utile "
        "quand plusieurs fichiers sont ouverts, par exemple l'année en cours et l'année passée "
        "pour comparer un salaire.",
        "Die Liste aller offenen Fenster des Programms: die Fenster der Lohndateien und die ihrer "
        "Präsentationen, zum Beispiel «Löhne 2027» und «Löhne 2027 - Lohnabrechnung». Wählen Sie "
        "eines, um es vor die anderen zu holen. Nützlich, wenn mehrere Dateien offen sind, zum "
        "Beispiel das laufende und das vergangene Jahr, um einen Lohn zu vergleichen."),
    "hidd_clearlang": (
        "Vide les noms italiens ou anglais des rubriques du fichier. Le modèle donne à chaque "
        "rubrique un nom dans plusieurs langues; un fichier tenu seulement en français et en "
        "allemand n'a pas besoin des autres, qui peuvent gêner lors d'une importation de "
        "rubriques. Cochez Italien, Anglais ou les deux; les deux cases sont vides au départ, et "
        "rien n'est effacé sans coche. Les noms français et allemands ne changent pas.\n\nEnsuite, "
        "OK; enregistrez le fichier ({m:57603}).",
        "Leert die italienischen oder englischen Namen der Lohnarten der Datei. Das Modell gibt "
        "jeder Lohnart einen Namen in mehreren Sprachen; eine nur auf Französisch und Deutsch "
        "geführte Datei braucht die anderen nicht, die beim Import von Lohnarten stören können. "
        "Kreuzen Sie Italienisch, Englisch oder beide an; beide Felder sind zu Beginn leer, und "
        "ohne Kreuz wird nichts gelöscht. Die französischen und deutschen Namen ändern sich nicht."
        "\n\nDanach OK; speichern Sie die Datei ({m:57603})."),
    "hidd_oldopen": (
        "Le fichier à ouvrir a été enregistré par une version plus ancienne du programme: la "
        "fenêtre nomme le fichier, la version qui l'a écrit et la plus ancienne version qui lira "
        "encore ce que celle-ci écrit, par exemple 7.1. OK ouvre le fichier et le met à jour; une "
        "fois enregistré, une version plus ancienne ne pourra plus le lire. Faites d'abord une "
        "copie ou une sauvegarde si un autre poste utilise encore l'ancienne version.\n\nEnsuite, "
        "lisez les notes de la mise à jour ({m:32864}).",
        "Die zu öffnende Datei wurde von einer älteren Version des Programms gespeichert: das "
        "Fenster nennt die Datei, die Version, die sie geschrieben hat, und die älteste Version, "
        "die noch liest, was diese schreibt, zum Beispiel 7.1. OK öffnet die Datei und "
        "aktualisiert sie; einmal gespeichert, kann eine ältere Version sie nicht mehr lesen. "
        "Machen Sie zuerst eine Kopie oder eine Sicherung, wenn ein anderer Arbeitsplatz noch die "
        "alte Version verwendet.\n\nLesen Sie danach die Notizen der Aktualisierung ({m:32864})."),
    "hidd_openold": (
        "La reprise d'un fichier d'une version précédente est en cours: le programme convertit ses"
        " employés, ses salaires, ses rubriques et ses présentations au format actuel, et la ligne"
        " d'état dit ce qu'il fait, par exemple « Lecture du fichier patch ». Attendez la fin sans"
        " fermer le programme. Les rubriques personnelles que l'ancien fichier apporte sont "
        "ensuite montrées pour contrôle.\n\nEnsuite, contrôlez les notes ({m:32864}) et enregistrez "
        "le fichier sous son nouveau format.",
        "Die Übernahme einer Datei einer früheren Version läuft: das Programm wandelt ihre "
        "Mitarbeiter, Löhne, Lohnarten und Präsentationen in das aktuelle Format um, und die "
        "Statuszeile sagt, was es tut, zum Beispiel «Lesen der Patch-Datei». Warten Sie bis zum "
        "Ende, ohne das Programm zu schliessen. Die persönlichen Lohnarten, die die alte Datei "
        "mitbringt, werden danach zur Kontrolle gezeigt.\n\nPrüfen Sie danach die Notizen "
        "({m:32864}) und speichern Sie die Datei im neuen Format."),
    "hidd_userfields": (
        "Après la reprise d'un fichier d'une version précédente: les indemnités et déductions "
        "personnelles que ce fichier apportait, une ligne chacune avec son numéro et son nom, par "
        "exemple « 200 Cotisation syndicale ». Contrôlez que chacune a encore un sens et ses bases"
        " (soumise ou non à l'AVS, à l'AC, à l'impôt à la source) dans l'éditeur des rubriques. "
        "Copier met la liste dans le presse-papiers, par exemple pour la transmettre au support, "
        "dont l'adresse est donnée.\n\nEnsuite, ouvrez l'éditeur des rubriques ({m:32807}).",
        "Nach der Übernahme einer Datei einer früheren Version: die persönlichen Zulagen und "
        "Abzüge, die diese Datei mitbrachte, eine Zeile pro Lohnart mit Nummer und Name, zum "
        "Beispiel «200 Gewerkschaftsbeitrag». Prüfen Sie im Lohnarteneditor, ob jede noch Sinn hat"
        " und ihre Basen stimmen (AHV-, ALV-, quellensteuerpflichtig oder nicht). Kopieren legt "
        "die Liste in die Zwischenablage, zum Beispiel um sie dem Support zu senden, dessen "
        "Adresse angegeben ist.\n\nÖffnen Sie danach den Lohnarteneditor ({m:32807})."),
    "hidd_modelchoise": (
        "Le modèle d'où part le nouveau fichier de salaires: le modèle suisse standard, le modèle "
        "de remplacement livré avec l'installation (par exemple celui d'un canton ou d'une "
        "branche), ou aucun modèle pour partir d'un fichier vide, réservé à qui construit ses "
        "rubriques lui-même. Le modèle apporte les rubriques, les taux de l'année, les "
        "présentations et la définition de paiement. Le choix vaut pour les fichiers suivants "
        "créés pendant cette session.\n\nEnsuite, OK; la création du fichier continue ({m:57600}).",
        "Das Modell, von dem die neue Lohndatei ausgeht: das Schweizer Standardmodell, das mit der"
        " Installation gelieferte Ersatzmodell (zum Beispiel eines Kantons oder einer Branche) "
        "oder kein Modell, um von einer leeren Datei auszugehen, nur für wer seine Lohnarten "
        "selbst aufbaut. Das Modell bringt die Lohnarten, die Sätze des Jahres, die Präsentationen"
        " und die Zahlungsdefinition. Die Wahl gilt für die folgenden in dieser Sitzung erstellten"
        " Dateien.\n\nDanach OK; die Erstellung der Datei geht weiter ({m:57600})."),
    "hidd_norvalemode": (
        "Les notes du support sur le fichier de salaires: un historique de commentaires datés avec"
        " les initiales de leur auteur. Un commentaire interne reste au support; un commentaire "
        "public est montré à l'utilisateur à l'ouverture et commence par sa langue, « F: » ou « D:"
        " », par exemple « F: Taux AANP corrigé à 1.25 % le 12.03.2027 ». La fenêtre se ferme en "
        "mode support ou en mode utilisateur; le mode support n'est offert que sur un poste du "
        "support.\n\nEnsuite, enregistrez le fichier pour garder les notes.",
        "Die Notizen des Supports zur Lohndatei: ein Verlauf datierter Kommentare mit den "
        "Initialen ihres Verfassers. Ein interner Kommentar bleibt beim Support; ein öffentlicher "
        "wird dem Benutzer beim Öffnen gezeigt und beginnt mit seiner Sprache, «F:» oder «D:», zum"
        " Beispiel «D: NBU-Satz am 12.03.2027 auf 1.25 % korrigiert». Das Fenster schliesst im "
        "Support- oder im Benutzermodus; der Supportmodus wird nur auf einem Arbeitsplatz des "
        "Supports angeboten.\n\nSpeichern Sie danach die Datei, um die Notizen zu behalten."),
    "hidd_presnorv": (
        "Pendant une importation, le fichier importé a une présentation du même nom qu'une des "
        "vôtres, par exemple « Fiche de salaire »: faut-il remplacer la vôtre par celle importée? "
        "Compare montre les deux versions côte à côte dans le programme de comparaison. Oui "
        "remplace votre présentation, avec ses changements (logo, colonnes); Non garde la vôtre "
        "telle quelle.\n\nEnsuite, contrôlez la présentation gardée dans l'aperçu de l'impression.",
        "Bei einem Import hat die importierte Datei eine Präsentation mit demselben Namen wie eine"
        " Ihrer, zum Beispiel «Lohnabrechnung»: soll Ihre durch die importierte ersetzt werden? "
        "Vergleichen zeigt beide Versionen nebeneinander im Vergleichsprogramm. Ja ersetzt Ihre "
        "Präsentation mit ihren Änderungen (Logo, Spalten); Nein behält Ihre unverändert.\n\nPrüfen "
        "Sie danach die behaltene Präsentation in der Druckvorschau."),
    "hidd_nupost": (
        "Plusieurs localités correspondent au numéro postal ou au nom tapé dans une adresse, par "
        "exemple 1200 et 1201 pour Genève, ou deux localités pour le même NPA. La liste les montre"
        " triées, la première choisie; prenez la bonne et OK la met dans l'adresse de l'employé ou"
        " de l'entreprise, NPA et localité ensemble. Une adresse juste est nécessaire au paiement "
        "et au certificat de salaire.",
        "Mehrere Orte passen zur Postleitzahl oder zum Namen, der in einer Adresse getippt wurde, "
        "zum Beispiel 1200 und 1201 für Genf oder zwei Orte für dieselbe PLZ. Die Liste zeigt sie "
        "sortiert, der erste ausgewählt; nehmen Sie den richtigen, und OK setzt ihn in die Adresse"
        " des Mitarbeiters oder der Firma, PLZ und Ort zusammen. Eine richtige Adresse braucht es "
        "für die Zahlung und den Lohnausweis."),
    "hidd_filtre_rdef": (
        "Le filtre de la liste des rubriques de l'éditeur: quelles rubriques elle montre et dans "
        "quel ordre. Pour les données: numériques, alphanumériques, dates, oui/non. Pour les "
        "indemnités et déductions: celles qui utilisent un montant, un déterminant, une quantité, "
        "une part employeur. Les critères d'inclusion et d'exclusion portent sur le nom, par "
        "exemple « *AVS* » pour ne garder que les rubriques AVS. Le tri est par nom, par numéro ou"
        " sans tri; Appliquer montre le résultat sans fermer.",
        "Der Filter der Lohnartenliste des Editors: welche Lohnarten sie zeigt und in welcher "
        "Reihenfolge. Für die Datenlohnarten: numerisch, alphanumerisch, Datum, Ja/Nein. Für "
        "Zulagen und Abzüge: die, die einen Betrag, eine Grundlage, eine Menge, einen "
        "Arbeitgeberanteil verwenden. Ein- und Ausschlusskriterien betreffen den Namen, zum "
        "Beispiel «*AHV*», um nur die AHV-Lohnarten zu behalten. Sortiert wird nach Name, nach "
        "Nummer oder gar nicht; Anwenden zeigt das Ergebnis, ohne zu schliessen."),
    "hidd_indfilter": (
        "Le filtre d'un champ de la présentation qui imprime une liste de rubriques: il dit "
        "lesquelles imprimer, écrit sous une forme lisible. Exemple: seulement les indemnités "
        "soumises à l'AVS, ou seulement celles de la case 2.3 du certificat de salaire. Un filtre "
        "faux est signalé et n'est pas gardé; « faux » n'imprime aucune rubrique. OK le reprend "
        "dans le champ.\n\nEnsuite, contrôlez l'aperçu de l'impression.",
        "Der Filter eines Felds der Präsentation, das eine Liste von Lohnarten druckt: er sagt, "
        "welche gedruckt werden, in lesbarer Form geschrieben. Beispiel: nur die AHV-pflichtigen "
        "Zulagen oder nur die des Felds 2.3 des Lohnausweises. Ein falscher Filter wird gemeldet "
        "und nicht behalten; «falsch» druckt keine Lohnart. OK übernimmt ihn ins Feld.\n\nPrüfen Sie"
        " danach die Druckvorschau."),
    "hid_defimport": (
        "La définition d'une importation de salaires: comment lire un fichier texte d'heures ou de"
        " montants, par exemple celui d'une timbreuse. Chaque colonne du fichier est attribuée à "
        "une rubrique: les rubriques qui désignent le salaire (le numéro de l'employé, le mois), "
        "les rubriques données (heures travaillées, heures supplémentaires, indemnités de repas) "
        "et les rubriques ignorées. Met >>, Ignore >> et << Enlève les déplacent, Monter et "
        "Descendre règlent l'ordre des colonnes. Le séparateur est le caractère entre les colonnes"
        " (; ou tabulation); « Commencer l'importation à la ligne » saute l'en-tête, par exemple "
        "2; « Renomme le fichier en .old » évite de l'importer deux fois.\n\nEnsuite, Enregistrer; "
        "importez ({m:32840}).",
        "Die Definition eines Lohnimports: wie eine Textdatei mit Stunden oder Beträgen gelesen "
        "wird, zum Beispiel die einer Zeiterfassung. Jede Spalte der Datei wird einer Lohnart "
        "zugeordnet: die Lohnarten, die den Lohn bezeichnen (Nummer des Mitarbeiters, Monat), die "
        "gegebenen Lohnarten (geleistete Stunden, Überstunden, Essenszulagen) und die ignorierten."
        " Setzen >>, Ignorieren >> und << Entfernen verschieben sie, Nach oben und Nach unten "
        "ordnen die Spalten. Das Trennzeichen ist das Zeichen zwischen den Spalten (; oder "
        "Tabulator); «Import ab Zeile» überspringt die Kopfzeile, zum Beispiel 2; «Datei nach dem "
        "Import in .old umbenennen» verhindert einen doppelten Import.\n\nDanach Speichern; "
        "importieren Sie ({m:32840})."),
    "hidd_importask": (
        "Des salaires existent déjà pour le mois importé: choisissez ceux à refaire (Tous, Aucun, "
        "ou un par un). « Remplacer les valeurs des rubriques importées sans effacer » change "
        "seulement les heures et montants que le fichier apporte et garde le reste du salaire, par"
        " exemple une prime saisie à la main; « Effacer les salaires sélectionnés avant d'importer"
        " » repart de zéro. Pour les employés du fichier qui existent déjà, choisissez ceux à "
        "fusionner avec l'employé existant.\n\nEnsuite, OK importe; contrôlez les salaires importés "
        "({m:32779}).",
        "Für den importierten Monat bestehen schon Löhne: wählen Sie die neu zu erstellenden "
        "(Alle, Keine oder einzeln). «Werte der importierten Lohnarten ersetzen, ohne zu löschen» "
        "ändert nur die Stunden und Beträge, die die Datei bringt, und behält den Rest des Lohns, "
        "zum Beispiel eine von Hand erfasste Prämie; «Gewählte Löhne vor dem Import löschen» "
        "beginnt neu. Für die Mitarbeiter der Datei, die schon bestehen, wählen Sie die, die mit "
        "dem bestehenden Mitarbeiter zusammengeführt werden.\n\nDanach importiert OK; prüfen Sie die"
        " importierten Löhne ({m:32779})."),
    "hidd_imp_newempl": (
        "Le fichier importé contient un employé que le fichier de salaires ne connaît pas, par "
        "exemple le numéro 77. Oui le crée avec ce que le fichier donne (nom, heures) et "
        "l'importe; « Oui pour tous » fait de même pour les suivants sans redemander; Non saute "
        "ses lignes. Un employé créé ainsi n'a pas encore de N° AVS, de date d'entrée ni de "
        "salaire convenu: complétez ses données avant de faire son salaire.\n\nEnsuite, complétez "
        "ses données ({m:111}).",
        "Die importierte Datei enthält einen Mitarbeiter, den die Lohndatei nicht kennt, zum "
        "Beispiel die Nummer 77. Ja erstellt ihn mit dem, was die Datei gibt (Name, Stunden), und "
        "importiert ihn; «Ja für alle» tut dasselbe für die folgenden ohne Nachfrage; Nein "
        "überspringt seine Zeilen. Ein so erstellter Mitarbeiter hat noch keine AHV-Nummer, kein "
        "Eintrittsdatum und keinen vereinbarten Lohn: ergänzen Sie seine Daten, bevor Sie seinen "
        "Lohn erstellen.\n\nErgänzen Sie danach seine Daten ({m:111})."),
    "hidd_imp_rubriques": (
        "Importe des rubriques d'un autre fichier de salaires, par exemple une indemnité de repas "
        "définie dans le fichier d'une autre entreprise. À gauche la liste des rubriques du "
        "fichier importé; choisissez la rubrique importée et la rubrique de votre fichier qu'elle "
        "remplace, ou aucune pour l'ajouter. « Rubriques utilisées par celle-ci » montre ce que "
        "son calcul demande, qui doit exister aussi; Compare montre les différences. Importer fait"
        " l'échange.\n\nEnsuite, contrôlez la rubrique dans l'éditeur et refaites les salaires "
        "({m:32823}).",
        "Importiert Lohnarten aus einer anderen Lohndatei, zum Beispiel eine in der Datei einer "
        "anderen Firma definierte Essenszulage. Links die Liste der Lohnarten der importierten "
        "Datei; wählen Sie die importierte Lohnart und die Lohnart Ihrer Datei, die sie ersetzt, "
        "oder keine, um sie hinzuzufügen. «Von dieser verwendete Lohnarten» zeigt, was ihre "
        "Berechnung verlangt und auch bestehen muss; Vergleichen zeigt die Unterschiede. "
        "Importieren führt den Austausch aus.\n\nPrüfen Sie danach die Lohnart im Editor und "
        "berechnen Sie die Löhne neu ({m:32823})."),
    "hidd_listremettre": (
        "Remet les noms standard des rubriques du modèle à la place de noms changés dans le "
        "fichier, par exemple « Salaire de base » redevient « Salaire mensuel ». La liste du haut "
        "montre les rubriques dont le nom standard peut être remis, celle du bas les noms "
        "remplacés; les cases Données, Indemnités, Déductions, Bases et Cotisations employeur "
        "choisissent les genres concernés. Remettre change les noms choisis; « Vider une langue » "
        "enlève les noms d'une langue inutile.\n\nEnsuite, OK; les fiches de salaire impriment les "
        "noms remis.",
        "Setzt die Standardnamen der Lohnarten des Modells anstelle in der Datei geänderter Namen "
        "zurück, zum Beispiel wird «Grundlohn» wieder «Monatslohn». Die obere Liste zeigt die "
        "Lohnarten, deren Standardname zurückgesetzt werden kann, die untere die ersetzten Namen; "
        "die Felder Daten, Zulagen, Abzüge, Basen und Arbeitgeberbeiträge wählen die betroffenen "
        "Arten. Zurücksetzen ändert die gewählten Namen; «Eine Sprache leeren» entfernt die Namen "
        "einer unnötigen Sprache.\n\nDanach OK; die Lohnabrechnungen drucken die zurückgesetzten "
        "Namen."),
    "hidd_defexport": (
        "Le modèle d'exportation: son nom, les rubriques exportées et la forme du fichier texte. "
        "Choisissez les rubriques dans la liste (« contient » filtre par nom; Met > les ajoute, "
        "Monte et Descend les ordonnent), par exemple N° AVS, nom, prénom, salaire AVS et "
        "cotisation AVS pour la caisse. La forme: texte par lignes (une ligne par employé) ou par "
        "colonnes, ou champs de longueur fixe; le séparateur de champs (; ou tabulation), "
        "l'alignement, les noms des rubriques au début, les textes entre guillemets. Importer le "
        "modèle et Exporter le modèle l'échangent avec un autre fichier.\n\nEnsuite, OK; exportez "
        "({m:32848}).",
        "Das Exportmodell: sein Name, die exportierten Lohnarten und die Form der Textdatei. "
        "Wählen Sie die Lohnarten in der Liste («enthält» filtert nach Namen; Setzen > fügt sie "
        "hinzu, Nach oben und Nach unten ordnen sie), zum Beispiel AHV-Nr., Name, Vorname, "
        "AHV-Lohn und AHV-Beitrag für die Kasse. Die Form: Text in Zeilen (eine Zeile pro "
        "Mitarbeiter) oder in Spalten, oder Felder fester Länge; das Feldtrennzeichen (; oder "
        "Tabulator), die Ausrichtung, die Lohnartnamen am Anfang, die Texte in Anführungszeichen. "
        "Modell importieren und Modell exportieren tauschen es mit einer anderen Datei aus.\n\n"
        "Danach OK; exportieren Sie ({m:32848})."),
    "hidd_defexport2": (
        "La forme du fichier texte exporté. Le séparateur de champs est le caractère entre deux "
        "valeurs: ; pour un tableur en français ou en allemand, la tabulation pour un collage "
        "direct. « Noms des rubriques au début » écrit une première ligne de titres (N° "
        "AVS;Nom;Salaire AVS); « Noms des rubriques avec préfixe » y ajoute le genre (@Ind, @Déd);"
        " « Textes entre guillemets » entoure les textes de guillemets, nécessaire quand un nom "
        "contient le séparateur. Exemple de ligne: 756.1234.5678.97;\"Muller\";6000.00.",
        "Die Form der exportierten Textdatei. Das Feldtrennzeichen ist das Zeichen zwischen zwei "
        "Werten: ; für eine Tabellenkalkulation auf Französisch oder Deutsch, der Tabulator für "
        "ein direktes Einfügen. «Rubriknamen am Anfang» schreibt eine erste Titelzeile "
        "(AHV-Nr.;Name;AHV-Lohn); «Rubriknamen mit Präfix» fügt die Art hinzu (@Zul, @Abz); «Texte"
        " in Anführungszeichen» setzt Texte in Anführungszeichen, nötig, wenn ein Name das "
        "Trennzeichen enthält. Beispiel einer Zeile: 756.1234.5678.97;\"Muller\";6000.00."),
    "hidd_defexportprend": (
        "Choisit le modèle d'exportation à reprendre d'un autre fichier de salaires: la liste "
        "montre les modèles que ce fichier contient, par exemple « Salaires AVS », « Banque » et «"
        " Salaires mensuels ». Le modèle choisi est copié dans votre fichier avec ses rubriques et"
        " sa forme; une rubrique que votre fichier n'a pas est laissée de côté et signalée.\n\n"
        "Ensuite, OK; contrôlez le modèle repris ({m:32848}).",
        "Wählt das aus einer anderen Lohndatei zu übernehmende Exportmodell: die Liste zeigt die "
        "Modelle dieser Datei, zum Beispiel «AHV-Löhne», «Bank» und «Monatslöhne». Das gewählte "
        "Modell wird mit seinen Lohnarten und seiner Form in Ihre Datei kopiert; eine Lohnart, die"
        " Ihre Datei nicht hat, wird weggelassen und gemeldet.\n\nDanach OK; prüfen Sie das "
        "übernommene Modell ({m:32848})."),
    "hidd_printflags": (
        "La mise en page d'une présentation: largeur et hauteur de la page, marges (par exemple 15"
        " mm à gauche pour la perforation), nombre de colonnes, papier (A4), et pour qui elle "
        "imprime: l'employé courant ou tous, l'entreprise, chaque employé (une fiche par employé) "
        "ou la liste des employés, pour le mois, le trimestre ou l'année. « Présentation chaînée »"
        " imprime une autre présentation à la suite, par exemple la liste récapitulative après les"
        " fiches. Les options d'en-tête et de pied de page règlent leur répétition sur la première"
        " et la dernière page.\n\nEnsuite, OK; contrôlez l'aperçu.",
        "Das Seitenlayout einer Präsentation: Breite und Höhe der Seite, Ränder (zum Beispiel 15 "
        "mm links für die Lochung), Anzahl Spalten, Papier (A4), und für wen sie druckt: der "
        "aktuelle Mitarbeiter oder alle, die Firma, jeder Mitarbeiter (eine Abrechnung pro "
        "Mitarbeiter) oder die Liste der Mitarbeiter, für den Monat, das Quartal oder das Jahr. "
        "«Verkettete Präsentation» druckt eine andere Präsentation anschliessend, zum Beispiel die"
        " Übersichtsliste nach den Abrechnungen. Die Optionen für Kopf- und Fusszeilen regeln ihre"
        " Wiederholung auf der ersten und letzten Seite.\n\nDanach OK; prüfen Sie die Vorschau."),
    "hidd_typepres": (
        "Le type d'une nouvelle présentation: pour qui elle imprime (l'entreprise, chaque employé "
        "ou la liste des employés) et pour quelle période (le mois, le trimestre ou l'année). "
        "Exemple: une fiche de salaire est « pour chaque employé, pour le mois »; un décompte des "
        "cotisations AVS trimestriel est « pour l'entreprise, pour le trimestre »; une liste des "
        "salaires annuels est « liste des employés, pour l'année ». Les champs de montants "
        "prennent la période choisie par défaut.\n\nEnsuite, OK; dessinez la présentation "
        "({m:32777}).",
        "Die Art einer neuen Präsentation: für wen sie druckt (die Firma, jeden Mitarbeiter oder "
        "die Liste der Mitarbeiter) und für welche Periode (den Monat, das Quartal oder das Jahr)."
        " Beispiel: eine Lohnabrechnung ist «für jeden Mitarbeiter, für den Monat»; eine "
        "vierteljährliche Abrechnung der AHV-Beiträge ist «für das Unternehmen, für das Quartal»; "
        "eine Liste der Jahreslöhne ist «Liste der Mitarbeiter, für das Jahr». Die Betragsfelder "
        "nehmen standardmässig die gewählte Periode.\n\nZeichnen Sie danach die Präsentation "
        "({m:32777})."),
    "hidd_aboutbox": (
        "Le nom du programme, sa version et la version des fichiers de salaires avec laquelle il "
        "reste compatible, ainsi que l'adresse du site de l'éditeur. Donnez la version au support "
        "quand vous l'appelez, par exemple 7.1.069: elle dit quels taux et quelles corrections le "
        "programme connaît. La version compatible dit quel programme peut encore lire vos fichiers"
        " sur un autre poste. La fenêtre ne change rien; fermez-la avec OK.",
        "Der Name des Programms, seine Version und die Version der Lohndateien, mit der es "
        "kompatibel bleibt, sowie die Adresse der Website des Herstellers. Nennen Sie die Version "
        "dem Support, wenn Sie anrufen, zum Beispiel 7.1.069: sie sagt, welche Sätze und "
        "Korrekturen das Programm kennt. Die kompatible Version sagt, welches Programm Ihre "
        "Dateien auf einem anderen Arbeitsplatz noch lesen kann. Das Fenster ändert nichts; "
        "schliessen Sie es mit OK."),
    "hidd_debugshow": (
        "Le suivi d'un calcul, pour trouver pourquoi une rubrique donne un montant inattendu: le "
        "calcul effectué, pas à pas, avec la valeur de chaque rubrique lue, et la formule. "
        "Exemple: « @Donnée:Salaire mensuel ==> 5'200.00 * 2 ==> 10'400.00 » montre que le salaire"
        " double vient du facteur 2. Le suivi peut valoir pour l'entreprise, le groupe ou tout le "
        "fichier; « Stoppe le debug sur cette rubrique » l'arrête.\n\nEnsuite, corrigez la formule "
        "dans l'éditeur des rubriques ({m:32807}).",
        "Die Verfolgung einer Berechnung, um herauszufinden, warum eine Lohnart einen unerwarteten"
        " Betrag ergibt: die ausgeführte Berechnung Schritt für Schritt, mit dem Wert jeder "
        "gelesenen Lohnart, und die Formel. Beispiel: «@Daten:Monatslohn ==> 5'200.00 * 2 ==> "
        "10'400.00» zeigt, dass der doppelte Lohn vom Faktor 2 kommt. Die Verfolgung kann für die "
        "Firma, die Gruppe oder die ganze Datei gelten; «Debug für diese Lohnart stoppen» beendet "
        "sie.\n\nKorrigieren Sie danach die Formel im Lohnarteneditor ({m:32807})."),
    "hidc_combopres": (
        "La liste des présentations dans la barre d'outils de la fenêtre du fichier: elle choisit "
        "ce que montre la fenêtre, le tableau général ou une présentation (fiche de salaire, liste"
        " des salaires) pour l'employé et le mois sélectionnés. Choisir « Fiche de salaire » "
        "montre par exemple la fiche de mars d'Anne Muller telle qu'elle sera imprimée, avec son "
        "brut de 6'000.00 et sa cotisation AVS/AI/APG de 318.00. Les présentations se tiennent "
        "dans {m:32776}.",
        "Die Liste der Präsentationen in der Werkzeugleiste des Dateifensters: sie wählt, was das "
        "Fenster zeigt, die Gesamttabelle oder eine Präsentation (Lohnabrechnung, Lohnliste) für "
        "den gewählten Mitarbeiter und Monat. «Lohnabrechnung» zeigt zum Beispiel die "
        "März-Abrechnung von Anne Muller, wie sie gedruckt wird, mit ihrem Bruttolohn von 6'000.00"
        " und ihrem AHV/IV/EO-Beitrag von 318.00. Die Präsentationen werden in {m:32776} "
        "verwaltet."),
    "hid_help_deskshare": (
        "Démarre le programme d'assistance à distance, seulement quand le support vous le demande "
        "au téléphone. Il lit sa configuration sur le serveur du support, montre la page d'accueil"
        " et, après votre accord, télécharge le programme de prise en main à distance, vérifie sa "
        "signature et le lance; le technicien voit alors votre écran. Fermez les fichiers qui ne "
        "le concernent pas: il verra les salaires affichés. La commande est grisée tant que "
        "l'assistance tourne.",
        "Startet das Programm für die Fernunterstützung, nur wenn der Support Sie am Telefon darum"
        " bittet. Es liest seine Konfiguration vom Server des Supports, zeigt die Willkommensseite"
        " und lädt nach Ihrer Zustimmung das Fernwartungsprogramm herunter, prüft seine Signatur "
        "und startet es; der Techniker sieht dann Ihren Bildschirm. Schliessen Sie die Dateien, "
        "die ihn nicht betreffen: er sieht die angezeigten Löhne. Der Befehl ist grau, solange die"
        " Unterstützung läuft."),
    "intro": (
        "Ce programme établit les salaires d'une entreprise suisse pour une année: un fichier par "
        "année, qui tient l'entreprise, ses employés et leurs salaires de chaque mois, avec les "
        "cotisations AVS/AI/APG, AC, LAA, LPP et l'impôt à la source. Le mois type: saisir les "
        "heures et changements, faire les salaires ({m:32823}), les contrôler, les bloquer "
        "({m:32854}), imprimer les fiches ({m:57607}), payer ({m:32826}) et comptabiliser "
        "({m:32809}). Dans chaque fenêtre, F1 ouvre sa page de ce livre; Maj+F1 puis un clic ouvre"
        " la page d'un bouton ou d'une commande.",
        "Dieses Programm erstellt die Löhne einer Schweizer Firma für ein Jahr: eine Datei pro "
        "Jahr mit der Firma, ihren Mitarbeitern und deren Löhnen jedes Monats, mit den Beiträgen "
        "AHV/IV/EO, ALV, UVG, BVG und der Quellensteuer. Der typische Monat: Stunden und "
        "Änderungen erfassen, die Löhne erstellen ({m:32823}), prüfen, sperren ({m:32854}), die "
        "Abrechnungen drucken ({m:57607}), zahlen ({m:32826}) und verbuchen ({m:32809}). In jedem "
        "Fenster öffnet F1 seine Seite in diesem Buch; Umschalt+F1 und dann ein Klick öffnet die "
        "Seite einer Schaltfläche oder eines Befehls."),
    "hid_file_open": (
        "Ouvre un fichier de salaires, en général celui de l'année en cours, par exemple « "
        "Salaires 2027 » dans le dossier de travail. La fenêtre de choix part du dossier du "
        "fichier actif, sinon du dossier des documents. Un fichier protégé demande son mot de "
        "passe; un fichier d'une version précédente est mis à jour après confirmation. Les "
        "derniers fichiers ouverts sont aussi en bas du menu Fichier.\n\nEnsuite, faites les "
        "salaires du mois ({m:32823}).",
        "Öffnet eine Lohndatei, meist die des laufenden Jahres, zum Beispiel «Löhne 2027» im "
        "Arbeitsordner. Das Auswahlfenster beginnt im Ordner der aktiven Datei, sonst im "
        "Dokumentenordner. Eine geschützte Datei verlangt ihr Passwort; eine Datei einer früheren "
        "Version wird nach Bestätigung aktualisiert. Die zuletzt geöffneten Dateien stehen auch "
        "unten im Menü Datei.\n\nErstellen Sie danach die Löhne des Monats ({m:32823})."),
    "hid_file_save": (
        "Enregistre le fichier de salaires actif: les employés, les salaires saisis et les "
        "définitions. Le programme écrit d'abord une copie complète puis remplace l'ancien "
        "fichier, de sorte qu'une coupure pendant l'enregistrement ne l'abîme pas, et garde une "
        "copie de sécurité dans le dossier des copies automatiques. Enregistrez après chaque "
        "séance de saisie, par exemple après les heures de mars, et toujours avant une sauvegarde "
        "({m:32885}).",
        "Speichert die aktive Lohndatei: die Mitarbeiter, die erfassten Löhne und die "
        "Definitionen. Das Programm schreibt zuerst eine vollständige Kopie und ersetzt dann die "
        "alte Datei, sodass ein Unterbruch beim Speichern sie nicht beschädigt, und behält eine "
        "Sicherheitskopie im Ordner der automatischen Kopien. Speichern Sie nach jeder Erfassung, "
        "zum Beispiel nach den März-Stunden, und immer vor einer Sicherung ({m:32885})."),
}

# Pages whose topic starts with one of these get this text when they have none of their own.
FAMILY_TEXT = [
    ("hidd_def_",
     ("Une page de la rubrique choisie dans l'éditeur des rubriques ({m:32807}).",
      "Eine Seite der gewählten Lohnart im Lohnarteneditor ({m:32807}).")),
]

# The calculation language: keyword, example, what it gives (French, German).
KEYWORDS = [
    ("+ - * /", "@I{Salaire mensuel|Monatslohn} + @I{13e salaire|13. Monatslohn}",
     ("la somme des deux indemnités: 6'000.00 + 500.00 = 6'500.00", "die Summe der zwei Zulagen: 6'000.00 + 500.00 = 6'500.00")),
    ("%", "@B{Base AVS|AHV-Basis} * @D{Taux AVS/AI/APG|Satz AHV/IV/EO}%",
     ("6'000.00 × 5.3 % = 318.00, la cotisation AVS/AI/APG de l'employé", "6'000.00 × 5.3 % = 318.00, der AHV/IV/EO-Beitrag des Mitarbeiters")),
    ("= <> < <= > >=", "SI(@B{Salaire brut|Bruttolohn} > 2500; 1; 0)",
     ("1 quand le brut dépasse 2'500.00", "1, wenn der Bruttolohn 2'500.00 übersteigt")),
    ("( )", "(@C{Heures travaillées|Geleistete Stunden} + 8) * 30",
     ("(160 + 8) × 30.00 = 5'040.00", "(160 + 8) × 30.00 = 5'040.00")),
    ("//", "@B{Base AVS|AHV-Basis} * 5.3% // [[taux 2025|Satz 2025]]",
     ("le texte après // est un commentaire", "der Text nach // ist ein Kommentar")),
    ("SI", "SI(@D{Taux d'occupation|Beschäftigungsgrad} < 100; [[\"partiel\"; \"plein\"|\"Teilzeit\"; \"Vollzeit\"]])",
     ("le deuxième argument quand la condition est vraie, sinon le troisième", "das zweite Argument, wenn die Bedingung wahr ist, sonst das dritte")),
    ("ET", "ET(@B{Base AVS|AHV-Basis} > 0; @D{Taux AVS/AI/APG|Satz AHV/IV/EO} > 0)",
     ("1 quand les deux conditions sont vraies", "1, wenn beide Bedingungen wahr sind")),
    ("OU", "OU(VIDE(@D{Date d'entrée|Eintrittsdatum}); @D{Date d'entrée|Eintrittsdatum} > DATEPERIODE(9999999))",
     ("1 quand l'une des conditions est vraie (formule du modèle)", "1, wenn eine der Bedingungen wahr ist (Formel des Modells)")),
    ("NON", "NON(@D{Salaire bloqué|Lohn gesperrt})", ("1 quand le salaire n'est pas bloqué", "1, wenn der Lohn nicht gesperrt ist")),
    ("VIDE", "VIDE(@D{Date de sortie|Austrittsdatum})", ("1 quand l'employé n'a pas de date de sortie", "1, wenn der Mitarbeiter kein Austrittsdatum hat")),
    ("DEFAUT", "DEFAUT(@D{Taux horaire convenu|Vereinbarter Stundenlohn}; 30)",
     ("le taux horaire, ou 30.00 quand il est vide", "der Stundenlohn, oder 30.00, wenn er leer ist")),
    ("MIN", "MIN(TOTPRECEDENT(@B{Base AC|ALV-Basis}) + @B{Base AC|ALV-Basis}; @D{Salaire annuel maximal AC|ALV-Höchstlohn pro Jahr})",
     ("le cumul de l'année limité à 148'200.00 (formule du modèle)", "die Summe des Jahres, begrenzt auf 148'200.00 (Formel des Modells)")),
    ("MAX", "MAX(@B{Salaire net|Nettolohn}; 0)", ("le net, jamais négatif", "das Netto, nie negativ")),
    ("SOMME", "SOMME(1000; 250.50; 49.50)", ("1'300.00", "1'300.00")),
    ("MOYENNE", "MOYENNE(4000; 5000; 6000)", ("5'000.00", "5'000.00")),
    ("ARRONDI", "ARRONDI(318.37; 0.05)", ("318.35: arrondi aux 5 centimes", "318.35: auf 5 Rappen gerundet")),
    ("INT", "INT(@C{Heures travaillées|Geleistete Stunden})", ("162.75 heures donnent 162", "162.75 Stunden ergeben 162")),
    ("FRAC", "FRAC(162.75)", ("0.75", "0.75")),
    ("C%", "C%(6000; 5.3)", ("318.00: 5.3 % de 6'000.00", "318.00: 5.3 % von 6'000.00")),
    ("A%", "A%(30; 25)", ("37.50: 30.00 majoré de 25 % (heure supplémentaire)", "37.50: 30.00 mit 25 % Zuschlag (Überstunde)")),
    ("S%", "S%(108.33; 8.33)", ("100.00: le montant sans l'indemnité de vacances de 8.33 %", "100.00: der Betrag ohne die Ferienentschädigung von 8.33 %")),
    ("M%", "M%(108.33; 8.33)", ("8.33: la part de l'indemnité de vacances", "8.33: der Anteil der Ferienentschädigung")),
    ("T%", "T%(6300; 6000)", ("5.00: 6'300.00 est 5 % de plus que 6'000.00", "5.00: 6'300.00 ist 5 % mehr als 6'000.00")),
    ("VARTEMP", "VARTEMP(1; @B{Base AVS|AHV-Basis}) * 5.3%", ("garde la base dans la variable 1 et donne 318.00", "behält die Basis in der Variablen 1 und ergibt 318.00")),
    ("CHAINE", "CHAINE(1234.5; 2)", ("le texte « 1234.50 »", "der Text «1234.50»")),
    ("NOMBRE", "NOMBRE(\"1'234.50\")", ("le nombre 1234.50", "die Zahl 1234.50")),
    ("CHAINEMOIS", "CHAINEMOIS(3)", ("« mars »", "«März»")),
    ("CHAINEJDLS", "CHAINEJDLS(1)", ("« lundi »", "«Montag»")),
    ("GAUCHE", "GAUCHE(@D{N° AVS|AHV-Nr.}; 3)", ("« 756 » pour 756.1234.5678.97", "«756» für 756.1234.5678.97")),
    ("DROITE", "DROITE(@D{IBAN de l'employé|IBAN des Mitarbeiters}; 4)", ("les quatre derniers caractères de l'IBAN", "die letzten vier Zeichen der IBAN")),
    ("MILIEU", "MILIEU(\"756.1234.5678.97\"; 4; 4)", ("« 1234 » (le premier caractère est le numéro 0)", "«1234» (das erste Zeichen hat die Nummer 0)")),
    ("MOT", "MOT(\"Rue du Lac 12\"; 3; \" \")", ("« Lac », le troisième mot", "«Lac», das dritte Wort")),
    ("LIGNE", "LIGNE(@D{Adresse|Adresse}; 1)", ("la première ligne de l'adresse", "die erste Zeile der Adresse")),
    ("OTE", "OTE(\"  Dupont  \")", ("« Dupont » sans les blancs", "«Dupont» ohne Leerzeichen")),
    ("REMPLACE", "REMPLACE(@D{N° AVS|AHV-Nr.}; \".\"; \"\")", ("« 7561234567897 »", "«7561234567897»")),
    ("TROUVE", "TROUVE(\"CH93 0076\"; \"00\")", ("5, la position du texte cherché (-1 s'il manque)", "5, die Position des gesuchten Texts (-1, wenn er fehlt)")),
    ("TROUVEUNPARMI", "TROUVEUNPARMI(\"Lac 12\"; \"0123456789\")", ("4, la position du premier chiffre", "4, die Position der ersten Ziffer")),
    ("LONGUEUR", "LONGUEUR(\"Dupont\")", ("6", "6")),
    ("MAJUSCULE", "MAJUSCULE(@D{Nom|Name})", ("« DUPONT »", "«DUPONT»")),
    ("MINUSCULE", "MINUSCULE(\"DUPONT\")", ("« dupont »", "«dupont»")),
    ("NOMPROPRE", "NOMPROPRE(\"jean DUPONT\")", ("« Jean Dupont »", "«Jean Dupont»")),
    ("CODECAR", "CODECAR(65; 66)", ("« AB »", "«AB»")),
    ("FINLIGNE", "@D{Nom|Name} + FINLIGNE() + @D{Adresse|Adresse}", ("le nom et l'adresse sur deux lignes", "Name und Adresse auf zwei Zeilen")),
    ("CONCATENE", "CONCATENE(2; 3; \"<2.3>, \")", ("les indemnités de la case 2.3 du certificat de salaire, séparées par une virgule", "die Zulagen des Felds 2.3 des Lohnausweises, durch ein Komma getrennt")),
    ("FORMATIBAN", "FORMATIBAN(\"CH9300762011623852957\")", ("« CH93 0076 2011 6238 5295 7 »", "«CH93 0076 2011 6238 5295 7»")),
    ("EST_IBAN", "EST_IBAN(@D{IBAN de l'employé|IBAN des Mitarbeiters})", ("1 quand l'IBAN est juste", "1, wenn die IBAN stimmt")),
    ("EST_CCP", "EST_CCP(\"10-12345-3\")", ("1 quand le compte postal est juste", "1, wenn das Postkonto stimmt")),
    ("AUJOURDHUI", "AUJOURDHUI()", ("la date du jour", "das heutige Datum")),
    ("MAINTENANT", "HEURE(MAINTENANT())", ("l'heure qu'il est", "die aktuelle Stunde")),
    ("DATE", "DATE(31; 12; 2027)", ("le 31.12.2027", "der 31.12.2027")),
    ("TEMPS", "TEMPS(8; 30)", ("8:30", "8:30")),
    ("ANNEE", "ANNEE(@D{Date de naissance|Geburtsdatum})", ("1985 pour une naissance le 14.05.1985", "1985 für eine Geburt am 14.05.1985")),
    ("MOIS", "MOIS(DATEPERIODE(0))", ("le mois de la période calculée, 3 en mars", "der Monat der berechneten Periode, 3 im März")),
    ("JOUR", "JOUR(@D{Date d'entrée|Eintrittsdatum})", ("16 pour une entrée le 16.03.2027", "16 für einen Eintritt am 16.03.2027")),
    ("HEURE", "HEURE(5400)", ("1.5", "1.5")),
    ("MINUTE", "MINUTE(5400)", ("30", "30")),
    ("SECONDE", "SECONDE(5405)", ("5", "5")),
    ("SEMAINE", "SEMAINE(DATE(4; 1; 2027))", ("1, la semaine de l'année", "1, die Woche des Jahres")),
    ("JDLS", "JDLS(DATE(1; 3; 2027))", ("1: le 1er mars 2027 est un lundi", "1: der 1. März 2027 ist ein Montag")),
    ("JFERIE", "JFERIE(1)", ("le premier jour férié de la période", "der erste Feiertag der Periode")),
    ("ADDMOIS", "ADDMOIS(@D{Date d'entrée|Eintrittsdatum}; 3)", ("la fin du temps d'essai: entrée le 01.04.2027, le 01.07.2027", "das Ende der Probezeit: Eintritt am 01.04.2027, der 01.07.2027")),
    ("DEBUTMOIS", "DEBUTMOIS(DATE(16; 3; 2027))", ("le 01.03.2027", "der 01.03.2027")),
    ("FINMOIS", "FINMOIS(DATE(16; 2; 2027))", ("le 28.02.2027", "der 28.02.2027")),
    ("JOURS360", "JOURS360(@T{Début de la période|Beginn der Periode}; @T{Fin de la période|Ende der Periode} + 1)",
     ("30 jours pour un mois entier, 15 pour une entrée le 16 (formule du modèle)", "30 Tage für einen ganzen Monat, 15 für einen Eintritt am 16. (Formel des Modells)")),
    ("DATEPERIODE", "DATEPERIODE(@D{Date d'entrée|Eintrittsdatum})", ("la date d'entrée ramenée dans la période calculée", "das Eintrittsdatum, in die berechnete Periode gelegt")),
    ("DEBUTPERIODE", "DEBUTPERIODE(3)", ("le 01.03.2027 pour des périodes mensuelles", "der 01.03.2027 bei Monatsperioden")),
    ("FINPERIODE", "FINPERIODE(3)", ("le 31.03.2027", "der 31.03.2027")),
    ("NOMPERIODE", "NOMPERIODE(3)", ("le nom de la 3e période, « mars »", "der Name der 3. Periode, «März»")),
    ("FANIONPERIODE", "FANIONPERIODE(13; 1)", ("1 quand la 13e période porte ce fanion de sa définition", "1, wenn die 13. Periode diese Markierung ihrer Definition trägt")),
    ("MONTANTPERIODE", "MONTANTPERIODE(6000)", ("6'000.00 pour un mois de 30 jours, 3'000.00 pour 15 jours", "6'000.00 für einen Monat von 30 Tagen, 3'000.00 für 15 Tage")),
    ("SEXE", "SEXE()", ("1 pour une femme, 0 pour un homme", "1 für eine Frau, 0 für einen Mann")),
    ("HOMME", "HOMME(NOMRUBRIQUE(@D{Nom|Name}))", ("le nom de la rubrique à la forme masculine", "der Name der Lohnart in der männlichen Form")),
    ("FEMME", "FEMME(NOMRUBRIQUE(@D{Nom|Name}))", ("le nom de la rubrique à la forme féminine", "der Name der Lohnart in der weiblichen Form")),
    ("NOMRUBRIQUE", "NOMRUBRIQUE(@d{AVS/AI/APG|AHV/IV/EO})", ("« AVS/AI/APG »", "«AHV/IV/EO»")),
    ("POURLANGUE", "POURLANGUE(1; CHAINEMOIS(3))", ("« März »: le texte dans la langue 1, l'allemand", "«März»: der Text in der Sprache 1, Deutsch")),
    ("DONNEE", "DONNEE(20; @D{Taux AVS/AI/APG|Satz AHV/IV/EO})", ("le taux tel que l'entreprise le donne", "der Satz, wie ihn die Firma angibt")),
    ("CUMUL", "CUMUL(\"AVS\")", ("la somme des indemnités soumises à l'AVS: la Base AVS du modèle", "die Summe der AHV-pflichtigen Zulagen: die AHV-Basis des Modells")),
    ("SISOUMIS", "SISOUMIS(\"AVS\"; @I{Salaire mensuel|Monatslohn})", ("le salaire mensuel s'il est soumis à l'AVS, sinon 0", "der Monatslohn, wenn er AHV-pflichtig ist, sonst 0")),
    ("SINONSOUMIS", "SINONSOUMIS(\"AVS\"; @I{Indemnités diverses|Diverse Zulagen})", ("le montant s'il n'est pas soumis à l'AVS, sinon 0", "der Betrag, wenn er nicht AHV-pflichtig ist, sonst 0")),
    ("SIRUBSOUMISE", "SIRUBSOUMISE(\"AVS\"; @I{Gratification, bonus|Gratifikation, Bonus})", ("1 quand la gratification est soumise à l'AVS", "1, wenn die Gratifikation AHV-pflichtig ist")),
    ("PRECEDENT", "PRECEDENT(@C{Heures travaillées|Geleistete Stunden})", ("les heures du dernier mois payé", "die Stunden des letzten bezahlten Monats")),
    ("TOTPRECEDENT", "TOTPRECEDENT(@B{Base AC|ALV-Basis})", ("la base AC des mois précédents de l'année: 12'000.00 en mars après 2 × 6'000.00", "die ALV-Basis der früheren Monate des Jahres: 12'000.00 im März nach 2 × 6'000.00")),
    ("TOTANNEE", "TOTANNEE(@B{Base AVS|AHV-Basis})", ("la base AVS de janvier à la période calculée", "die AHV-Basis von Januar bis zur berechneten Periode")),
    ("TOTTRIMESTRE", "TOTTRIMESTRE(@B{Salaire brut|Bruttolohn})", ("le brut du trimestre: 18'000.00 pour 3 × 6'000.00", "der Bruttolohn des Quartals: 18'000.00 für 3 × 6'000.00")),
    ("TOTEMPLOYES", "TOTEMPLOYES(@B{Base AVS|AHV-Basis})", ("la base AVS de tous les employés, pour une liste", "die AHV-Basis aller Mitarbeiter, für eine Liste")),
    ("ANNUEL", "ANNUEL(2; @B{Salaire soumis à l'impôt à la source|Quellensteuerpflichtiger Lohn})", ("36'000.00 pour 3'000.00 par mois sur un mois entier", "36'000.00 für 3'000.00 im Monat über einen ganzen Monat")),
    ("IMPOT", "IMPOT(@D{Barème impôt à la source|Quellensteuertarif}; 1)", ("le taux de l'impôt à la source du barème pour le salaire du mois", "der Quellensteuersatz des Tarifs für den Lohn des Monats")),
    ("ASSURANCE", "@T{Salaire coordonné LPP|BVG-koordinierter Lohn} * ASSURANCE(@D{Caisse LPP|BVG-Kasse}; 1)%", ("la cotisation LPP au taux de la caisse (formule du modèle)", "der BVG-Beitrag zum Satz der Kasse (Formel des Modells)")),
    ("AGELIMITE", "AGELIMITE(65)", ("1 tant que l'employé n'a pas atteint 65 ans cette année", "1, solange der Mitarbeiter dieses Jahr 65 nicht erreicht hat")),
    ("TOTMOISAVS", "TOTMOISAVS(17)", ("9 en décembre pour un employé qui a 17 ans en mars (avril à décembre)", "9 im Dezember für einen Mitarbeiter, der im März 17 wird (April bis Dezember)")),
    ("SETDATA", "SETDATA(@C{Heures travaillées|Geleistete Stunden}; 0)", ("met les heures à 0 dans le salaire calculé", "setzt die Stunden im berechneten Lohn auf 0")),
    ("FOCUS", "FOCUS(@D{N° AVS|AHV-Nr.}; [[\"N° AVS manquant\"|\"AHV-Nr. fehlt\"]])", ("montre le champ du N° AVS dans les données de l'employé", "zeigt das Feld der AHV-Nr. in den Daten des Mitarbeiters")),
    ("MESSAGE", "MESSAGE(0; [[\"i:Contrôlez le taux\"|\"i:Prüfen Sie den Satz\"]])", ("montre le message et donne 0", "zeigt die Meldung und ergibt 0")),
    ("LISTEDEF", "LISTEDEF(1; [[\"Célibataire\"; 2; \"Marié\"|\"Ledig\"; 2; \"Verheiratet\"]])", ("la liste de choix d'une donnée", "die Auswahlliste einer Angabe")),
    ("OP", "OP(VARTEMP(1; 100); VARTEMP(1) * 2)", ("200: chaque expression à son tour, la dernière donne le résultat", "200: jeder Ausdruck nacheinander, der letzte ergibt das Resultat")),
    ("OP1", "OP1(@B{Salaire net|Nettolohn}; VARTEMP(1; 0))", ("le net; les expressions suivantes sont faites ensuite", "das Netto; die folgenden Ausdrücke werden danach ausgeführt")),
    ("TANTQUE", "OP(VARTEMP(1; 1); TANTQUE(VARTEMP(1) < 100; VARTEMP(1; VARTEMP(1) * 2)))", ("128: double la variable tant qu'elle est plus petite que 100", "128: verdoppelt die Variable, solange sie kleiner als 100 ist")),
    ("CONTROLE", "CONTROLE()", ("réservé: un calcul qui l'appelle échoue", "reserviert: eine Berechnung, die es aufruft, schlägt fehl")),
    ("RUBRIQUE_SUPPRIMEE", "RUBRIQUE_SUPPRIMEE(4; 11)", ("remplace la référence à une rubrique supprimée; vaut 0: corrigez le calcul", "ersetzt den Verweis auf eine gelöschte Lohnart; ergibt 0: korrigieren Sie die Berechnung")),
]

# Pages that hold one line per tool of the designer: the tools' topics lead to
# their line (page#topic). page: (title, what the page is for, [(topic, line)]).
TOOL_PAGES = {
    "hid_view_palette": (
        ("Palette d'objets du dessinateur", "Objektpalette des Zeichners"),
        ("La palette place les objets d'une présentation (fiche de salaire, liste, certificat). Choisissez un "
         "outil, puis tracez le cadre de l'objet sur la page avec la souris; l'objet prend le style choisi dans "
         "la barre de style. Un champ de rubrique montre la valeur de la rubrique pour l'employé et la période "
         "imprimés: par exemple le salaire brut 6'000.00 ou la date d'entrée 01.04.2027.",
         "Die Palette platziert die Objekte einer Präsentation (Lohnabrechnung, Liste, Lohnausweis). Wählen "
         "Sie ein Werkzeug und ziehen Sie den Rahmen des Objekts mit der Maus auf der Seite; das Objekt "
         "erhält den in der Stilleiste gewählten Stil. Ein Feld einer Lohnart zeigt den Wert der Lohnart für "
         "den gedruckten Mitarbeiter und die gedruckte Periode: zum Beispiel den Bruttolohn 6'000.00 oder das "
         "Eintrittsdatum 01.04.2027."),
        [
            ("hid_palette_select",
             ("sélectionne les objets: un clic en prend un, Maj+clic en ajoute, un cadre tracé prend tous ceux "
              "qu'il contient; les flèches du clavier les déplacent d'un point.",
              "wählt Objekte aus: ein Klick nimmt eines, Umschalt+Klick fügt eines hinzu, ein gezogener Rahmen "
              "nimmt alle darin; die Pfeiltasten verschieben sie um einen Punkt.")),
            ("hid_palette_text",
             ("un texte qui ne change pas, comme « Fiche de salaire » ou « Net à payer »; tapez-le après avoir "
              "tracé le cadre.",
              "ein Text, der sich nicht ändert, wie «Lohnabrechnung» oder «Auszahlung»; tippen Sie ihn nach "
              "dem Ziehen des Rahmens.")),
            ("hid_palette_rect",
             ("un cadre autour d'une partie de la page, par exemple autour des déductions; son trait et son "
              "fond viennent de la barre de style.",
              "ein Rahmen um einen Teil der Seite, zum Beispiel um die Abzüge; Linie und Hintergrund kommen aus "
              "der Stilleiste.")),
            ("hid_palette_group",
             ("un cadre avec un titre, comme « Déductions » ou « Allocations », autour des objets qui vont "
              "ensemble; tapez le titre après avoir tracé le cadre.",
              "ein Rahmen mit Titel, wie «Abzüge» oder «Zulagen», um Objekte, die zusammengehören; tippen "
              "Sie den Titel nach dem Ziehen des Rahmens.")),
            ("hid_palette_line",
             ("un trait droit, par exemple au-dessus du total; tenez Maj pour un trait horizontal ou vertical.",
              "eine gerade Linie, zum Beispiel über dem Total; halten Sie Umschalt für eine waagrechte oder "
              "senkrechte Linie.")),
            ("hid_palette_image",
             ("une image tirée d'un fichier, comme le logo de l'entreprise en haut de la fiche.",
              "ein Bild aus einer Datei, wie das Logo der Firma oben auf der Abrechnung.")),
            ("hid_palette_alpha",
             ("le texte d'une rubrique: le nom, l'adresse ou le N° AVS de l'employé (756.1234.5678.97).",
              "der Text einer Lohnart: Name, Adresse oder AHV-Nr. des Mitarbeiters (756.1234.5678.97).")),
            ("hid_palette_num",
             ("un déterminant: un nombre qui sert au calcul, comme le taux d'occupation (80) ou le nombre "
              "d'heures (168.50).",
              "eine Bestimmungsgrösse: eine Zahl, die der Berechnung dient, wie der Beschäftigungsgrad (80) "
              "oder die Anzahl Stunden (168.50).")),
            ("hid_palette_date",
             ("une date, comme la date d'entrée ou la fin de la période; son format se règle avec « Format de "
              "la date ».",
              "ein Datum, wie das Eintrittsdatum oder das Ende der Periode; sein Format stellt «Datumsformat» "
              "ein.")),
            ("hid_palette_time",
             ("un coefficient: un taux comme AVS/AI/APG 5.3 % ou AC 1.1 %, imprimé à côté de la cotisation.",
              "ein Koeffizient: ein Satz wie AHV/IV/EO 5.3 % oder ALV 1.1 %, neben dem Beitrag gedruckt.")),
            ("hid_palette_bool",
             ("une rubrique oui/non, imprimée comme une case cochée, par exemple « soumis à l'impôt à la "
              "source ».",
              "eine Lohnart Ja/Nein, als angekreuztes Feld gedruckt, zum Beispiel «quellensteuerpflichtig».")),
            ("hid_palette_fix",
             ("un montant en francs, comme le salaire brut 6'000.00 ou la cotisation AVS 318.00; son format "
              "se règle avec « Format du nombre ».",
              "ein Betrag in Franken, wie der Bruttolohn 6'000.00 oder der AHV-Beitrag 318.00; sein Format "
              "stellt «Zahlenformat» ein.")),
            ("hid_palette_skip",
             ("une ligne conditionnelle: les objets de sa hauteur ne sont imprimés que si sa condition est "
              "vraie, par exemple seulement quand des allocations familiales sont payées.",
              "eine bedingte Zeile: die Objekte auf ihrer Höhe werden nur gedruckt, wenn ihre Bedingung wahr "
              "ist, zum Beispiel nur, wenn Familienzulagen bezahlt werden.")),
            ("hid_palette_calc",
             ("un champ calculé à l'impression, écrit dans le langage de calcul: par exemple @B{Salaire brut|"
              "Bruttolohn} - @B{Salaire net|Nettolohn} imprime le total des déductions.",
              "ein beim Drucken berechnetes Feld in der Berechnungssprache: zum Beispiel @B{Salaire brut|"
              "Bruttolohn} - @B{Salaire net|Nettolohn} druckt das Total der Abzüge.")),
        ]),
    "hid_style": (
        ("Barre de style du dessinateur", "Stilleiste des Zeichners"),
        ("La barre de style règle l'aspect des objets sélectionnés dans le dessinateur; sans sélection, elle "
         "règle le style des objets que vous tracerez ensuite. Par exemple, sélectionnez les montants des "
         "cotisations, choisissez « Aligné à droite » et « Format du nombre » avec deux décimales: 318.00 et "
         "66.00 s'alignent sur la virgule.",
         "Die Stilleiste stellt das Aussehen der im Zeichner ausgewählten Objekte ein; ohne Auswahl den Stil "
         "der Objekte, die Sie danach zeichnen. Wählen Sie zum Beispiel die Beträge der Beiträge aus, dann "
         "«Rechtsbündig» und «Zahlenformat» mit zwei Dezimalen: 318.00 und 66.00 stehen untereinander."),
        [
            ("hid_style_left", ("aligne le texte sur le bord gauche de son cadre: pour les noms et libellés.",
                                "richtet den Text am linken Rand seines Rahmens aus: für Namen und Bezeichnungen.")),
            ("hid_style_center", ("centre le texte dans son cadre: pour les titres de colonne.",
                                  "zentriert den Text in seinem Rahmen: für Spaltentitel.")),
            ("hid_style_right", ("aligne le texte sur le bord droit: pour les montants, qui s'alignent ainsi "
                                 "sur leurs décimales.",
                                 "richtet den Text am rechten Rand aus: für Beträge, die so an ihren Dezimalen "
                                 "untereinander stehen.")),
            ("hid_style_font", ("choisit la police et sa taille, par exemple Arial 9 points pour les lignes "
                                "de la fiche et 12 points gras pour le titre.",
                                "wählt Schrift und Grösse, zum Beispiel Arial 9 Punkt für die Zeilen der "
                                "Abrechnung und 12 Punkt fett für den Titel.")),
            ("hid_style_pen1", ("trace les lignes et cadres choisis d'un trait mince (un point).",
                                "zeichnet die gewählten Linien und Rahmen dünn (ein Punkt).")),
            ("hid_style_pen2", ("trace d'un trait moyen (deux points), par exemple pour séparer brut et "
                                "déductions.",
                                "zeichnet mittel (zwei Punkte), zum Beispiel um Brutto und Abzüge zu "
                                "trennen.")),
            ("hid_style_pen3", ("trace d'un trait épais (trois points), par exemple sous le net à payer.",
                                "zeichnet dick (drei Punkte), zum Beispiel unter der Auszahlung.")),
            ("hid_style_black", ("met le trait ou le texte en noir.", "setzt Linie oder Text auf Schwarz.")),
            ("hid_style_white", ("met le texte en blanc, lisible sur un fond foncé.",
                                 "setzt den Text auf Weiss, lesbar auf dunklem Hintergrund.")),
            ("hid_style_dgrey", ("met le fond en gris foncé, pour une bande de titre.",
                                 "setzt den Hintergrund auf Dunkelgrau, für ein Titelband.")),
            ("hid_style_grey", ("met le fond en gris clair, pour faire ressortir une ligne comme le net.",
                                "setzt den Hintergrund auf Hellgrau, um eine Zeile wie das Netto "
                                "hervorzuheben.")),
            ("hid_style_color", ("choisit une autre couleur dans la palette du système.",
                                 "wählt eine andere Farbe aus der Farbauswahl des Systems.")),
            ("hid_style_fileimage", ("choisit le fichier de l'image sélectionnée, par exemple logo.bmp.",
                                     "wählt die Datei des ausgewählten Bilds, zum Beispiel logo.bmp.")),
            ("hid_style_compress", ("supprime la place d'un champ vide: la ligne suivante remonte, par "
                                    "exemple quand l'adresse n'a que deux lignes.",
                                    "entfernt den Platz eines leeren Felds: die nächste Zeile rückt nach "
                                    "oben, zum Beispiel wenn die Adresse nur zwei Zeilen hat.")),
            ("hid_style_calcul", ("ouvre le calcul du champ calculé choisi, pour le modifier.",
                                  "öffnet die Berechnung des gewählten berechneten Felds, um sie zu ändern.")),
        ]),
    "hid_seloper": (
        ("Commandes de sélection du dessinateur", "Auswahlbefehle des Zeichners"),
        ("Les commandes de sélection rangent les objets sélectionnés dans le dessinateur. Elles prennent "
         "pour repère le premier objet sélectionné. Par exemple, pour aligner les montants AVS 318.00, AC 66.00 "
         "et LPP 250.00 d'une fiche: sélectionnez-les (Maj+clic), puis « Aligner sur la droite » et « Répartir "
         "verticalement ».",
         "Die Auswahlbefehle ordnen die im Zeichner ausgewählten Objekte. Sie nehmen das zuerst ausgewählte "
         "Objekt als Bezug. Um zum Beispiel die Beträge AHV 318.00, ALV 66.00 und BVG 250.00 einer "
         "Abrechnung auszurichten: wählen Sie sie aus (Umschalt+Klick), dann «Rechts ausrichten» und "
         "«Vertikal verteilen»."),
        [
            ("hid_seloper_gridalign", ("place le coin de chaque objet sur le point de grille le plus proche.",
                                       "setzt die Ecke jedes Objekts auf den nächsten Rasterpunkt.")),
            ("hid_seloper_leftalign", ("aligne les bords gauches sur celui du premier objet.",
                                       "richtet die linken Ränder am ersten Objekt aus.")),
            ("hid_seloper_rightalign", ("aligne les bords droits: la colonne des montants.",
                                        "richtet die rechten Ränder aus: die Spalte der Beträge.")),
            ("hid_seloper_upalign", ("aligne les bords du haut: les objets d'une même ligne.",
                                     "richtet die oberen Ränder aus: die Objekte einer Zeile.")),
            ("hid_seloper_downalign", ("aligne les bords du bas.", "richtet die unteren Ränder aus.")),
            ("hid_seloper_samewidth", ("donne à tous la largeur du premier objet.",
                                       "gibt allen die Breite des ersten Objekts.")),
            ("hid_seloper_sameheight", ("donne à tous la hauteur du premier objet.",
                                        "gibt allen die Höhe des ersten Objekts.")),
            ("hid_seloper_moveleft", ("déplace la sélection d'un point de grille vers la gauche.",
                                      "verschiebt die Auswahl um einen Rasterpunkt nach links.")),
            ("hid_seloper_moveright", ("déplace la sélection d'un point de grille vers la droite.",
                                       "verschiebt die Auswahl um einen Rasterpunkt nach rechts.")),
            ("hid_seloper_moveup", ("déplace la sélection d'un point de grille vers le haut.",
                                    "verschiebt die Auswahl um einen Rasterpunkt nach oben.")),
            ("hid_seloper_movedown", ("déplace la sélection d'un point de grille vers le bas.",
                                      "verschiebt die Auswahl um einen Rasterpunkt nach unten.")),
            ("hid_seloper_vpush", ("répartit les objets à intervalles égaux entre le plus haut et le plus bas.",
                                   "verteilt die Objekte in gleichen Abständen zwischen dem obersten und dem "
                                   "untersten.")),
            ("hid_seloper_hpush", ("répartit les objets à intervalles égaux entre le plus à gauche et le plus "
                                   "à droite.",
                                   "verteilt die Objekte in gleichen Abständen zwischen dem linken und dem "
                                   "rechten.")),
        ]),
}

# Titles of pages whose window gives none: (French, German).
TOPIC_TITLES = {
    "hid_file_open": ("Ouvrir un fichier de salaires", "Lohndatei öffnen"),
    "hid_file_save": ("Enregistrer le fichier de salaires", "Lohndatei speichern"),
    "hid_data_draw": ("Dessinateur de la présentation", "Zeichner der Präsentation"),
    "hid_help_deskshare": ("Démarrer l'assistance à distance", "Fernunterstützung starten"),
    "intro": ("Bienvenue: premiers pas", "Willkommen: erste Schritte"),
    "hid_motspasse": ("Mots de passe du fichier", "Passwörter der Datei"),
    "hidc_combopres": ("Présentation affichée", "Angezeigte Präsentation"),
    "hidd_allsheet": ("Formulaire de saisie", "Erfassungsformular"),
    "hid_window_all": ("Toutes les fenêtres", "Alle Fenster"),
    "hidd_norvalemode": ("Messages du support sur le fichier", "Meldungen des Supports zur Datei"),
    "hidd_modelchoise": ("Choix du modèle", "Wahl des Modells"),
    "hidd_presnorv": ("Remplacer une présentation", "Präsentation ersetzen"),
    "bvr": ("Fichiers BVR reçus", "Empfangene ESR-Dateien"),
    "opae-dta": ("Fichiers de paiement à envoyer", "Zu sendende Zahlungsdateien"),
    "contrats": ("Contrats de paiement électronique", "Verträge der elektronischen Zahlungen"),
    "hid_motsclefs": ("Mots-clés du langage de calcul", "Schlüsselwörter der Berechnungssprache"),
    "hidd_main": ("Comptabiliser la série", "Serie verbuchen"),
    "hidd_setcompta": ("Fichier de la comptabilité", "Buchhaltungsdatei"),
    "hid_file_reopen": ("Créer le fichier de la nouvelle année", "Datei des neuen Jahres erstellen"),
    "hidd_loadid": ("Restituer: la sauvegarde et le fichier", "Wiederherstellen: Sicherung und Datei"),
    "hid_option_f": ("Langue du programme", "Sprache des Programms"),
    "hidd_wait": ("Opération en cours", "Laufender Vorgang"),
    "hidd_warning2": ("Avertissement: écritures déjà annulées", "Warnung: schon zurückgenommene Buchungen"),
    "zav-usage": ("Paiements électroniques pour ce programme?", "Elektronische Zahlungen für dieses Programm?"),
    "zav-nocontract": ("Fichier de paiement sans contrat", "Zahlungsdatei ohne Vertrag"),
    "zav-password": ("Mot de passe des contrats", "Passwort der Verträge"),
    "zav-newpassword": ("Nouveau mot de passe des contrats", "Neues Passwort der Verträge"),
    "hidr_salairestype": ("Fichier de salaires: employés et tableau général",
                          "Lohndatei: Mitarbeiter und Gesamttabelle"),
}
