#pragma once
// Whether a made salary may be made again by a change elsewhere (a month
// made before it, the employee's data, a company, group or model value
// changed): one that is blocked, posted or paid stays as it was made, since
// its slip or its amount has gone out. Every path that makes salaries again
// asks this, and names those it leaves, with how to make them again.
class CValueSet;

bool IsLeftAsMade(const CValueSet& employee, int period);

// Why a salary is left as made, for a list that marks each: posted comes
// before blocked (a posted salary is blocked too), blocked before paid.
enum class LeftAsMadeCause { kNone, kPosted, kBlocked, kPaid };
LeftAsMadeCause WhyLeftAsMade(const CValueSet& employee, int period);
