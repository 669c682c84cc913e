#pragma once
// Item table whose column 0 holds a check box per row; the header of column 0 ticks or clears all.
#include <QTableWidget>
#include <QTableWidget>
#include <QWidget>

class QCheckBox;

class CustomTableWdt : public QTableWidget
{
    Q_OBJECT
public:
    explicit CustomTableWdt(QWidget* parent = nullptr);

    bool IsRowChecked(int row) const;
    void SetRowChecked(int row, bool on);
    bool IsAllChecked() const;
    void SetCheckAllEnabled(bool enabled);

public slots:
    void CheckAllTableRow(int col);

private:
    QCheckBox* RowCheckBox(int row) const;

    bool m_bCheckAll = true;
};
