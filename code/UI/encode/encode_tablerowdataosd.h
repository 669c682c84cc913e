#pragma once
// One row of the display-area table: number, area selector and content selector.
#include <QObject>
#include <QString>
#include <cstdint>

class QTableWidgetItem;
class CustomComboBox;
class CustomLineEdit;

class TableRowDataOsd : public QObject
{
    Q_OBJECT
public:
    explicit TableRowDataOsd(ulong row);
    ~TableRowDataOsd() override;

    void SetAreaCount(unsigned count);
    void SetContentKinds(const uint32_t* kinds, unsigned count);
    // Label of a content kind (1 to 24), empty for others.
    static QString KindLabel(uint32_t kind);

    QTableWidgetItem* m_pItem = nullptr;
    CustomComboBox* m_pArea = nullptr;
    CustomComboBox* m_pContent = nullptr;
    CustomLineEdit* m_pEdit = nullptr;
    QString m_strText;
    quint64 m_nRow = 0;

signals:
    void signalSelectRow(int nRowId);
    void signalContentChanged();

public slots:
    void onRowPressed();
    void slotContentChanged();
    void onContentEdited();
};
