#pragma once
// Grid of picture tiles: reports clicks by tile identifier and marks the current tile.
#include <QList>
#include <QTableWidget>

class FaceShowPictrueWdt;

class PicTableWidget : public QTableWidget
{
    Q_OBJECT
public:
    explicit PicTableWidget(QWidget* parent = nullptr);

    void SetAllChecked(bool on);
    bool IsAllChecked() const;
    void GetCheckedIds(QList<int>& ids) const;
    void SetCheckedIds(const QList<int>& ids);
    void SelectById(int id);

signals:
    void picClicked(int);

public slots:
    void OnCellClicked(int row, int column);
    void OnCurrentCellChanged(int currentRow, int currentColumn, int previousRow, int previousColumn);

private:
    FaceShowPictrueWdt* Tile(int row, int column) const;
};
