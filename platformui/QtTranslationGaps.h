#pragma once
// The few texts of Qt's file chooser that Qt's own translations leave in
// English (its French table has no file types at all, its German one no
// "%1 File"). Installed before Qt's table, it is asked only for what that
// table lacks.
#include <QTranslator>

namespace platformui {

class QtTranslationGaps : public QTranslator {
public:
    // 'F' or 'D'; any other letter fills nothing.
    explicit QtTranslationGaps(char language);

    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override;
    bool isEmpty() const override { return m_language != 'F' && m_language != 'D'; }

private:
    char m_language;
};

}  // namespace platformui
