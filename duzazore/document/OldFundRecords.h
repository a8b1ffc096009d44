#pragma once
// The insurance funds of an older document, from the records of its
// insurance database: "@@ASSURANCE" records are sickness and loss-of-earnings
// funds, "@@ASSLPP" records occupational pension funds, each named by field
// 2; the fund of that name is taken, or appended.
class CAssuranceList;
class CDatabase;

void TakeOverOldFunds(CDatabase& db, CAssuranceList& sickness, CAssuranceList& lpp);
