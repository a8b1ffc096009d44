#pragma once
// The user's name and company at the top of the folder pages (statics 124,
// 122, 125 and 123), empty when the installation asks for no name.
#include <QWidget>

struct CPersonalData;
class CInstallPage;

QWidget* MakePersonalBlock(const CPersonalData& data, const QString& nameLabel, const QString& companyLabel,
                           QWidget* parent);
