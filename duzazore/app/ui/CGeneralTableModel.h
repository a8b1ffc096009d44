#pragma once
// The general table of a document as a Qt model: periods and TOTAL as
// columns, employees, TOTAL and the salary count as rows.
#include <QAbstractTableModel>

#include "duzazore/app/CGeneralTable.h"

class CDuzazoreDoc;

class CGeneralTableModel : public QAbstractTableModel {
public:
    explicit CGeneralTableModel(CDuzazoreDoc& doc, QObject* parent = nullptr);

    // Recomputes the texts from the document.
    void Refresh();
    const CGeneralTable& Table() const { return m_table; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    CDuzazoreDoc& m_doc;
    CGeneralTable m_table;
};
