/*
 * Runs the function calls of an expression by mapping each keyword code to the evaluator that
 * computes it. EvalFunctionCall reads the code and the opening parenthesis, then hands the shared
 * position to the evaluator, which reads the arguments and the closing parenthesis. An evaluator
 * such as EvalVide calls EvalComparison for its argument, and that can lead back here, so calls
 * nest by recursion. The lookup table is built once from kEvaluators and not changed afterwards.
 */
#include "duzazore/calc/CalcFunctions.h"

#include <array>

#include "duzazore/calc/CCalcState.h"
#include "duzazore/calc/CalcAggregateKeywords.h"
#include "duzazore/calc/CalcBuiltinKeywords.h"
#include "duzazore/calc/CalcContextKeywords.h"
#include "duzazore/calc/CalcDateKeywords.h"
#include "duzazore/calc/CalcEvaluator.h"
#include "duzazore/calc/CalcKeywordFrame.h"
#include "duzazore/calc/CalcLogicKeywords.h"
#include "duzazore/calc/CalcTextKeywords.h"
#include "duzazore/calc/CalcToken.h"
#include "duzazore/calc/CalcValue.h"
#include "duzazore/calc/CalcYearlyKeywords.h"

namespace {

using KeywordEvaluator = int (*)(const char*&, int, int&, Fract64&, std::string&);

// VIDE() is the empty number; VIDE(x) is 1 when x has no value, else 0. An
// error inside x does not count: the test is made on what x left.
int EvalVide(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    CalcKeywordFrame frame(p, kKwVide);
    // This is already the answer for VIDE(), where the parenthesis closes at once.
    CalcArgValue result = CalcArgValue::Empty(kCalcTypeCount);
    // EvalComparison starts from the same p, so this relies on NextCalcToken leaving p in place
    // when the next token is not the one asked for.
    if (NextCalcToken(p, kKwClose) != kKwClose) {
        CalcArgValue x;
        // Set beforehand so that an argument that fails before producing anything counts as having
        // no value and gives 1. The return code is dropped on purpose, and the argument sees VIDE
        // as its enclosing keyword.
        x.type = kCalcTypeNone;
        EvalComparison(p, kKwVide, x.type, x.number, x.text);
        result.number = Fract64(x.HasValue() ? 0 : 1);
        result.text.clear();
        // Needed only in this branch, since for VIDE() the test above has already read the
        // parenthesis.
        frame.RequireClose();
    }
    return frame.Finish(type, number, text, result);
}

// TROUVE and TROUVEUNPARMI share one evaluator.
int EvalTrouveText(const char*& p, int keyword, int& type, Fract64& number, std::string& text)
{
    // EvalTrouve takes one parameter more than the evaluator type allows, so these two wrappers
    // supply it: 0 for TROUVE and 1 for TROUVEUNPARMI.
    return EvalTrouve(p, keyword, type, number, text, 0);
}
int EvalTrouveUnParmi(const char*& p, int keyword, int& type, Fract64& number, std::string& text)
{
    return EvalTrouve(p, keyword, type, number, text, 1);
}

// Pairs a keyword with its evaluator. The code serves as an index into the lookup table, so it
// must lie between 0 and kCalcMaxKeywordCode; adding a keyword with a higher code means raising
// that limit too.
struct KeywordEntry {
    int code;
    KeywordEvaluator evaluator;
};

// The keywords with an evaluator; CONTROLE and the codes not listed have none.
constexpr KeywordEntry kEvaluators[] = {
    {kKwSi, EvalSi},
    {kKwNon, EvalNon},
    {kKwOu, EvalOu},
    {kKwEt, EvalEt},
    {kKwDefaut, EvalDefaut},
    {kKwMin, EvalMin},
    {kKwMax, EvalMax},
    {kKwSomme, EvalSomme},
    {kKwMoyenne, EvalMoyenne},
    {kKwArrondi, EvalArrondi},
    {kKwCPercent, EvalCPercent},
    {kKwAPercent, EvalAPercent},
    {kKwSPercent, EvalSPercent},
    {kKwMPercent, EvalMPercent},
    {kKwTPercent, EvalTPercent},
    {kKwVarTemp, EvalVarTemp},
    {kKwVide, EvalVide},
    {kKwInt, EvalInt},
    {kKwFrac, EvalFrac},
    {kKwMontantPeriode, EvalMontantPeriode},
    {kKwDatePeriode, EvalDatePeriode},
    {kKwDebutPeriode, EvalDebutPeriode},
    {kKwFinPeriode, EvalFinPeriode},
    {kKwNomPeriode, EvalNomPeriode},
    {kKwFanionPeriode, EvalFanionPeriode},
    {kKwJours360, EvalJours360},
    {kKwFinLigne, EvalFinLigne},
    {kKwAujourdhui, EvalAujourdhui},
    {kKwMaintenant, EvalMaintenant},
    {kKwNomRubrique, EvalNomRubrique},
    {kKwFocus, EvalFocus},
    {kKwSetData, EvalSetData},
    {kKwAnnee, EvalAnnee},
    {kKwMois, EvalMois},
    {kKwJour, EvalJour},
    {kKwHeure, EvalHeure},
    {kKwMinute, EvalMinute},
    {kKwSeconde, EvalSeconde},
    {kKwJdls, EvalJdls},
    {kKwJferie, EvalJferie},
    {kKwMajuscule, EvalMajuscule},
    {kKwMinuscule, EvalMinuscule},
    {kKwNomPropre, EvalNomPropre},
    {kKwEstCcp, EvalEstCcp},
    {kKwEstIban, EvalEstIban},
    {kKwFormatIban, EvalFormatIban},
    {kKwCodeCar, EvalCodeCar},
    {kKwSexe, EvalSexe},
    {kKwHomme, EvalHomme},
    {kKwFemme, EvalFemme},
    {kKwPourLangue, EvalPourLangue},
    {kKwDonnee, EvalDonnee},
    {kKwMessage, EvalMessage},
    {kKwOp1, EvalOp1},
    {kKwOp, EvalOp},
    {kKwTantQue, EvalTantQue},
    {kKwListeDef, EvalListeDef},
    {kKwRubriqueSupprimee, EvalRubriqueSupprimee},
    {kKwChaine, EvalChaine},
    {kKwChaineMois, EvalChaineMois},
    {kKwChaineJdls, EvalChaineJdls},
    {kKwGauche, EvalGauche},
    {kKwDroite, EvalDroite},
    {kKwMilieu, EvalMilieu},
    {kKwMot, EvalMot},
    {kKwLigne, EvalLigne},
    {kKwOte, EvalOte},
    {kKwRemplace, EvalRemplace},
    {kKwTrouve, EvalTrouveText},
    {kKwTrouveUnParmi, EvalTrouveUnParmi},
    {kKwLongueur, EvalLongueur},
    {kKwNombre, EvalNombre},
    {kKwConcatene, EvalConcatene},
    {kKwDate, EvalDate},
    {kKwTemps, EvalTemps},
    {kKwSemaine, EvalSemaine},
    {kKwAddMois, EvalAddMois},
    {kKwDebutMois, EvalDebutMois},
    {kKwFinMois, EvalFinMois},
    {kKwCumul, EvalCumul},
    {kKwSiSoumis, EvalSiSoumis},
    {kKwSiNonSoumis, EvalSiNonSoumis},
    {kKwSiRubSoumise, EvalSiRubSoumise},
    {kKwPrecedent, EvalPrecedent},
    {kKwTotPrecedent, EvalTotPrecedent},
    {kKwTotEmployes, EvalTotEmployes},
    {kKwTotAnnee, EvalTotAnnee},
    {kKwTotTrimestre, EvalTotTrimestre},
    {kKwAnnuel, EvalAnnuel},
    {kKwImpot, EvalImpot},
    {kKwAssurance, EvalAssurance},
    {kKwAgeLimite, EvalAgeLimite},
    {kKwTotMoisAvs, EvalTotMoisAvs},
};

// The evaluator of a keyword code; null for the keywords without one.
KeywordEvaluator EvaluatorOf(int code)
{
    // Built on the first call and kept for the later ones. The order of kEvaluators has no effect,
    // but if a code were listed twice the last entry would win.
    static const auto table = [] {
        // The braces set every slot to null, which is how a code without an evaluator is
        // recognised.
        std::array<KeywordEvaluator, kCalcMaxKeywordCode + 1> t{};
        for (const KeywordEntry& e : kEvaluators)
            t[size_t(e.code)] = e.evaluator;
        return t;
    }();
    // The range is tested on the signed value, before the conversion that would turn a negative
    // code into a huge index.
    return code >= 0 && code <= kCalcMaxKeywordCode ? table[size_t(code)] : nullptr;
}

}  // namespace

// Expects p on the keyword's token. On success p is wherever the evaluator leaves it; on failure
// it may already have moved past the keyword.
int EvalFunctionCall(const char*& p, int keyword, int& type, Fract64& number, std::string& text)
{
    const int code = NextCalcToken(p, 0);
    // Lower codes belong to tokens that are not functions, so they cannot start a call.
    if (code < kCalcFirstFunctionCode)
        return kCalcFailed;
    if (NextCalcToken(p, kKwOpen) != kKwOpen) {
        // Records which keyword lacks its parenthesis, as a string number, for the message that
        // goes with the returned code. This check comes before the lookup, so a keyword without an
        // evaluator gets this message too when its parenthesis is missing.
        CalcState().failingKeyword = kCalcKeywordStringBase + code;
        return kCalcMsgNoOpen;
    }
    const KeywordEvaluator evaluator = EvaluatorOf(code);
    // CONTROLE, and every keyword without an evaluator, fail without a message
    // of their own.
    if (evaluator == nullptr)
        return kCalcFailed;
    // Passes the enclosing keyword, not the code just read: each evaluator knows its own code and
    // gives that one to its arguments, as EvalVide does.
    return evaluator(p, keyword, type, number, text);
}
