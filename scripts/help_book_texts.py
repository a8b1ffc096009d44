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
     ["hid_zav", "contrats", "opae-dta", "bvr"]),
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
        "Crée le fichier de salaires d'une année à partir du modèle. Choisissez l'année, le nom du nouveau "
        "fichier (Parcourir... choisit le dossier) et les périodes: 12 mois pour des salaires mensuels, "
        "13 mois quand le 13e salaire a sa propre période, 15 jours, 10 jours ou 1 semaine. Créer ouvre le "
        "fichier.",
        "Erstellt die Lohndatei eines Jahres aus dem Modell. Wählen Sie das Jahr, den Namen der neuen Datei "
        "(Durchsuchen... wählt den Ordner) und die Perioden: 12 Monate für Monatslöhne, 13 Monate, wenn der "
        "13. Monatslohn eine eigene Periode hat, 15 Tage, 10 Tage oder 1 Woche. Erstellen öffnet die Datei."),
    "hid_identite": (
        "L'identité de l'entreprise: raison sociale, adresse, caisse AVS, banque ou compte postal d'où "
        "partent les salaires. Ces données figurent sur les fiches de salaire, dans les fichiers de paiement "
        "et dans l'exportation AVS: saisissez-les avant le premier mois.",
        "Die Identität der Firma: Firmenname, Adresse, AHV-Ausgleichskasse, Bank oder Postkonto, von dem die "
        "Löhne ausgehen. Diese Angaben erscheinen auf den Lohnabrechnungen, in den Zahlungsdateien und im "
        "AHV-Export: erfassen Sie sie vor dem ersten Monat."),
    "hid_coefficients": (
        "Les taux et plafonds de l'année pour toute l'entreprise: taux AVS/AI/APG (5.3 % pour l'employé et "
        "pour l'employeur), taux AC (1.1 % chacun) et salaire annuel maximal AC (148'200.00), taux AANP et "
        "salaire annuel maximal LAA (148'200.00), taux des allocations familiales, majoration des heures "
        "supplémentaires (25 %). Le modèle les donne; contrôlez-les chaque nouvelle année.",
        "Die Sätze und Höchstbeträge des Jahres für die ganze Firma: Satz AHV/IV/EO (5.3 % für Mitarbeiter "
        "und Arbeitgeber), Satz ALV (je 1.1 %) und ALV-Höchstlohn pro Jahr (148'200.00), Satz NBU und "
        "UVG-Höchstlohn pro Jahr (148'200.00), Satz Familienausgleichskasse, Zuschlag Überstunden (25 %). "
        "Das Modell gibt sie vor; prüfen Sie sie jedes neue Jahr."),
    "hid_empl_mod": (
        "Les données de l'employé choisi, page par page: identité (nom, adresse, N° AVS, date de naissance), "
        "engagement (dates d'entrée et de sortie, taux d'occupation, salaire mensuel ou taux horaire "
        "convenu), paiement (IBAN ou compte postal), caisses LPP et maladie, barème de l'impôt à la source. "
        "Une valeur saisie vaut dès le mois affiché et les suivants.",
        "Die Daten des gewählten Mitarbeiters, Seite um Seite: Personalien (Name, Adresse, AHV-Nr., "
        "Geburtsdatum), Anstellung (Ein- und Austrittsdatum, Beschäftigungsgrad, vereinbarter Monats- oder "
        "Stundenlohn), Zahlung (IBAN oder Postkonto), BVG- und Krankentaggeldkasse, Quellensteuertarif. Ein "
        "erfasster Wert gilt ab dem angezeigten Monat und für die folgenden."),
    "hid_employ_nouveau": (
        "Ajoute un employé et ouvre ses données à la page de l'identité. Saisissez au moins le nom, le N° AVS "
        "à 13 chiffres, la date de naissance, la date d'entrée et le salaire convenu.",
        "Fügt einen Mitarbeiter hinzu und öffnet seine Daten auf der Seite der Personalien. Erfassen Sie "
        "mindestens Name, 13-stellige AHV-Nummer, Geburtsdatum, Eintrittsdatum und vereinbarten Lohn."),
    "hidd_modempl": (
        "Des données de cet employé sont déjà enregistrées pour un mois plus récent que celui que vous "
        "modifiez. Editer change les données dès ce mois, Consulter les montre sans les changer.",
        "Für diesen Mitarbeiter sind schon Daten für einen späteren Monat gespeichert als den, den Sie "
        "ändern. Bearbeiten ändert die Daten ab diesem Monat, Ansehen zeigt sie ohne Änderung."),
    "hid_empl_salaire": (
        "Le salaire du mois de l'employé: les heures et jours, les indemnités (salaire mensuel ou horaire, "
        "vacances, 13e salaire, heures supplémentaires majorées de 25 %), les allocations et les déductions. "
        "Les montants calculés se mettent à jour à chaque saisie; le net et le montant à payer sont en bas. "
        "Exemple: 6'000.00 bruts donnent AVS/AI/APG 318.00 (5.3 %) et AC 66.00 (1.1 %).",
        "Der Lohn des Monats des Mitarbeiters: Stunden und Tage, Zulagen (Monats- oder Stundenlohn, Ferien, "
        "13. Monatslohn, Überstunden mit 25 % Zuschlag), Familienzulagen und Abzüge. Die berechneten "
        "Beträge werden bei jeder Eingabe nachgeführt; Netto und Auszahlungsbetrag stehen unten. Beispiel: "
        "6'000.00 brutto ergeben AHV/IV/EO 318.00 (5.3 %) und ALV 66.00 (1.1 %)."),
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
        "Les comptes de chaque rubrique: compte au débit, compte au crédit et code analytique, pour la part "
        "de l'employé et pour celle de l'employeur. Une rubrique sans compte n'est pas comptabilisée.",
        "Die Konten jeder Lohnart: Soll-Konto, Haben-Konto und Kostenstelle, für den Anteil des Mitarbeiters "
        "und des Arbeitgebers. Eine Lohnart ohne Konto wird nicht verbucht."),
    "hid_undocpt": (
        "Montre les séries d'écritures déjà comptabilisées et retire de la comptabilité celles dès la série "
        "choisie. Après l'annulation, le mois peut être comptabilisé à nouveau.",
        "Zeigt die schon verbuchten Buchungsserien und nimmt die ab der gewählten Serie aus der Buchhaltung "
        "zurück. Nach dem Rückgängigmachen kann der Monat neu verbucht werden."),
    "hidd_main": (
        "Les écritures sont prêtes pour la comptabilité. Définir... regroupe les écritures, Visualiser... les "
        "montre avant le passage, Comptabiliser les remet au programme de comptabilité.",
        "Die Buchungen sind für die Buchhaltung bereit. Definieren... fasst die Buchungen zusammen, "
        "Anzeigen... zeigt sie vor der Übergabe, Verbuchen übergibt sie dem Buchhaltungsprogramm."),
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
        "Crée le fichier de la nouvelle année: choisissez l'année et le nom du fichier. « Conserve les données "
        "de l'année précédente » garde les valeurs de l'année écoulée dans le nouveau fichier. Le fichier de "
        "l'année écoulée reste tel quel.",
        "Erstellt die Datei des neuen Jahres: wählen Sie Jahr und Dateinamen. «Daten des Vorjahres "
        "behalten» übernimmt die Werte des vergangenen Jahres in die neue Datei. Die Datei des vergangenen "
        "Jahres bleibt unverändert."),
    "hid_file_backup": (
        "Sauvegarde le fichier ouvert: sur un support amovible, par e-mail ou dans un autre dossier "
        "(Parcourir...). Le commentaire et la date aident à retrouver la sauvegarde.",
        "Sichert die geöffnete Datei: auf einen Wechseldatenträger, per E-Mail oder in einen anderen Ordner "
        "(Durchsuchen...). Kommentar und Datum helfen, die Sicherung wiederzufinden."),
    "hid_file_restoreapp": (
        "Remet un fichier depuis une sauvegarde: choisissez le support ou le dossier (Autre, Parcourir...), "
        "puis la sauvegarde. Le fichier restitué remplace celui de même nom après confirmation.",
        "Stellt eine Datei aus einer Sicherung wieder her: wählen Sie Datenträger oder Ordner (Andere, "
        "Durchsuchen...), dann die Sicherung. Die wiederhergestellte Datei ersetzt nach Bestätigung die "
        "gleichnamige."),
    "hid_motspasse": (
        "Trois mots de passe protègent le fichier: pour la consultation (lire seulement), pour la "
        "modification (saisir les salaires) et pour le mode complet (aussi les définitions). Un champ vide "
        "n'en demande pas. Les mots de passe ne sont jamais montrés.",
        "Drei Passwörter schützen die Datei: zum Ansehen (nur lesen), zum Ändern (Löhne erfassen) und für "
        "den vollständigen Modus (auch die Definitionen). Ein leeres Feld verlangt keines. Die Passwörter "
        "werden nie angezeigt."),
    "hidd_getpasse": (
        "Ce fichier de salaires est protégé par un mot de passe: entrez celui qui vous donne l'accès voulu.",
        "Diese Lohndatei ist durch ein Passwort geschützt: geben Sie das Passwort für den gewünschten Zugang "
        "ein."),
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
        "Le dessinateur de la présentation: la palette place textes fixes, champs, cadres, lignes, images et "
        "calculs; la barre de style règle l'alignement, la police, le trait et la couleur; les commandes de "
        "sélection alignent et répartissent les objets. Terminer dessin enregistre, Annuler dessin "
        "abandonne les changements.",
        "Der Zeichner der Präsentation: die Palette platziert feste Texte, Felder, Rahmen, Linien, Bilder "
        "und Berechnungen; die Stilleiste stellt Ausrichtung, Schrift, Strich und Farbe ein; die "
        "Auswahlbefehle richten die Objekte aus und verteilen sie. Zeichnen beenden speichert, Zeichnen "
        "abbrechen verwirft die Änderungen."),
    "contrats": (
        "Les contrats de paiement électronique: chaque compte de l'entreprise est lié au contrat de la "
        "banque qui envoie ses paiements et reçoit ses BVR.",
        "Die Verträge der elektronischen Zahlungen: jedes Konto der Firma ist mit dem Vertrag der Bank "
        "verbunden, die seine Zahlungen sendet und seine ESR empfängt."),
    "opae-dta": (
        "Les fichiers de paiement DTA et OPAE en attente d'envoi; un fichier envoyé est marqué et ne repart "
        "pas une deuxième fois.",
        "Die DTA- und OPAE-Zahlungsdateien, die auf das Senden warten; eine gesendete Datei wird markiert und "
        "geht kein zweites Mal."),
    "bvr": (
        "Les fichiers BVR reçus de la banque ou de la poste, avec les versements des bulletins de versement "
        "avec numéro de référence.",
        "Die von Bank oder Post empfangenen ESR-Dateien mit den Zahlungen der Einzahlungsscheine mit "
        "Referenznummer."),
    "hid_bloque": (
        "Bloque tous les salaires du mois affiché: un salaire bloqué ne se recalcule plus et ne se modifie "
        "plus, même si une donnée de l'employé ou un taux change. Bloquez le mois quand les fiches sont "
        "imprimées et les paiements faits.",
        "Sperrt alle Löhne des angezeigten Monats: ein gesperrter Lohn wird nicht mehr neu berechnet und "
        "nicht mehr geändert, auch wenn sich eine Angabe des Mitarbeiters oder ein Satz ändert. Sperren Sie "
        "den Monat, wenn die Abrechnungen gedruckt und die Zahlungen gemacht sind."),
    "hid_debloque": (
        "Débloque tous les salaires du mois affiché, pour les corriger. Ils se recalculent ensuite avec les "
        "données et les taux du moment: contrôlez-les avant de les bloquer à nouveau.",
        "Entsperrt alle Löhne des angezeigten Monats, um sie zu korrigieren. Sie werden danach mit den "
        "aktuellen Angaben und Sätzen neu berechnet: prüfen Sie sie, bevor Sie sie wieder sperren."),
    "hid_empl_del": (
        "Supprime l'employé choisi, après confirmation. Un employé qui a des salaires dans l'année ne peut "
        "pas être supprimé: donnez-lui plutôt sa date de sortie.",
        "Löscht den gewählten Mitarbeiter nach Bestätigung. Ein Mitarbeiter mit Löhnen im Jahr kann nicht "
        "gelöscht werden: geben Sie ihm stattdessen sein Austrittsdatum."),
    "hid_employ_efface": (
        "Efface le salaire du mois de l'employé sélectionné, s'il n'est ni bloqué ni payé. {m:32779} le "
        "refait.",
        "Löscht den Lohn des Monats des ausgewählten Mitarbeiters, wenn er weder gesperrt noch bezahlt ist. "
        "{m:32779} erstellt ihn neu."),
    "hid_employ_effacetout": (
        "Efface les salaires du mois affiché de tous les employés, sauf ceux qui sont bloqués. {m:32823} les "
        "refait.",
        "Löscht die Löhne des angezeigten Monats aller Mitarbeiter, ausser den gesperrten. {m:32823} "
        "erstellt sie neu."),
    "hidd_doall": (
        "Fait le salaire du mois pour tous les employés actifs dans la période, avec leurs données du mois. "
        "Les salaires bloqués ne changent pas.",
        "Erstellt den Lohn des Monats für alle in der Periode aktiven Mitarbeiter mit ihren Angaben des "
        "Monats. Gesperrte Löhne ändern nicht."),
    "hid_file_printquick": (
        "Imprime à nouveau avec la présentation, la période et les employés de la dernière impression, sans "
        "repasser par la fenêtre d'impression.",
        "Druckt erneut mit Präsentation, Periode und Mitarbeitern des letzten Drucks, ohne das Druckfenster."),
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
        "Le journal des paiements électroniques: chaque fichier envoyé ou reçu, avec sa date et son "
        "résultat.",
        "Das Journal der elektronischen Zahlungen: jede gesendete oder empfangene Datei mit Datum und "
        "Ergebnis."),
    "hidd_importsalaires": (
        "Importe les salaires du mois depuis un fichier texte: choisissez la définition d'importation et le "
        "fichier. Chaque ligne donne un employé et ses heures ou montants; la liste montre ce qui sera "
        "importé avant que les salaires changent.",
        "Importiert die Löhne des Monats aus einer Textdatei: wählen Sie Importdefinition und Datei. Jede "
        "Zeile gibt einen Mitarbeiter und seine Stunden oder Beträge; die Liste zeigt, was importiert wird, "
        "bevor sich die Löhne ändern."),
    "hid_file_opensos": (
        "Ouvre une copie de secours: le fichier que le programme a gardé lors d'un enregistrement "
        "interrompu, ou un fichier reçu du support.",
        "Öffnet eine Notfallkopie: die Datei, die das Programm bei einem unterbrochenen Speichern behalten "
        "hat, oder eine vom Support erhaltene Datei."),
}

# Pages whose topic starts with one of these get this text when they have none of their own.
FAMILY_TEXT = [
    ("hidd_empl_",
     ("Une page des données de l'employé ({m:111}). Chaque champ vaut dès le mois affiché; les champs "
      "calculés se mettent à jour à chaque saisie.",
      "Eine Seite der Daten des Mitarbeiters ({m:111}). Jedes Feld gilt ab dem angezeigten Monat; die "
      "berechneten Felder werden bei jeder Eingabe nachgeführt.")),
    ("hidd_sal_",
     ("Une page du salaire du mois ({m:32779}). Les montants calculés (bases, cotisations, net) se mettent à "
      "jour à chaque saisie; un salaire bloqué ne change plus.",
      "Eine Seite des Monatslohns ({m:32779}). Die berechneten Beträge (Basen, Beiträge, Netto) werden bei "
      "jeder Eingabe nachgeführt; ein gesperrter Lohn ändert nicht mehr.")),
    ("hidd_boss_",
     ("Une page de l'identité de l'entreprise ({m:32793}).", "Eine Seite der Identität der Firma ({m:32793}).")),
    ("hidd_coeff_",
     ("Une page des taux et plafonds de l'année ({m:32792}): AVS/AI/APG 5.3 %, AC 1.1 % jusqu'à 148'200.00 "
      "par an.",
      "Eine Seite der Sätze und Höchstbeträge des Jahres ({m:32792}): AHV/IV/EO 5.3 %, ALV 1.1 % bis "
      "148'200.00 im Jahr.")),
    ("hid_palette_",
     ("Un outil de la palette du dessinateur: choisissez-le, puis tracez l'objet sur la page.",
      "Ein Werkzeug der Palette des Zeichners: wählen Sie es und zeichnen Sie das Objekt auf die Seite.")),
    ("hid_style_",
     ("Une commande de la barre de style du dessinateur: elle s'applique aux objets sélectionnés.",
      "Ein Befehl der Stilleiste des Zeichners: er gilt für die ausgewählten Objekte.")),
    ("hid_seloper_",
     ("Une commande de sélection du dessinateur: elle aligne, ordonne ou déplace les objets sélectionnés.",
      "Ein Auswahlbefehl des Zeichners: er richtet die ausgewählten Objekte aus, ordnet oder verschiebt sie.")),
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

# Titles of the data-form pages, whose windows take their fields from the file.
FORM_TITLES = {
    "hidd_empl_": ("Données de l'employé", "Daten des Mitarbeiters"),
    "hidd_sal_": ("Salaire du mois", "Lohn des Monats"),
    "hidd_boss_": ("Identité de l'entreprise", "Identität der Firma"),
    "hidd_coeff_": ("Coefficients", "Koeffizienten"),
}
FORM_PAGES = {
    "ident": ("Identité", "Personalien"), "data": ("Engagement", "Anstellung"), "sal": ("Salaire", "Lohn"),
    "imp": ("Impôt à la source", "Quellensteuer"), "lpp": ("LPP", "BVG"), "alloc": ("Allocations", "Zulagen"),
    "certif": ("Certificat de salaire", "Lohnausweis"), "divers": ("Divers", "Diverses"),
    "indspec": ("Indemnités spéciales", "Besondere Zulagen"), "dedspec": ("Déductions spéciales", "Besondere Abzüge"),
    "periode": ("Période", "Periode"), "general": ("Général", "Allgemein"), "indemnite": ("Indemnités", "Zulagen"),
    "accmalmat": ("Accident, maladie, maternité", "Unfall, Krankheit, Mutterschaft"),
    "allocations": ("Allocations", "Familienzulagen"), "deductions": ("Déductions", "Abzüge"),
    "comment": ("Commentaire", "Kommentar"), "bruts": ("Bruts et bases", "Brutto und Basen"),
    "ispec": ("Indemnités spéciales", "Besondere Zulagen"), "dspec": ("Déductions spéciales", "Besondere Abzüge"),
    "deductions_employeur": ("Déductions de l'employeur", "Abzüge des Arbeitgebers"),
    "bank": ("Banque", "Bank"), "nums": ("Numéros", "Nummern"), "rarura": ("Données complémentaires", "Zusatzangaben"),
    "avs": ("AVS/AI/APG", "AHV/IV/EO"), "chom": ("AC", "ALV"), "laa": ("LAA", "UVG"),
    "enfants": ("Allocations pour enfants", "Kinderzulagen"), "indem": ("Indemnités", "Zulagen"),
}
