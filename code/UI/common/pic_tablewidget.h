/*
 * Declares the grid's check-box helpers, id lookup and click signal; Tile is private, so callers
 * reach tiles only by id.
 */
#pragma once
// Grid of picture tiles: reports clicks by tile identifier and marks the current tile.
#include <QList>
#include <QTableWidget>
#include <QTableWidget>
#include <QWidget>

class FaceShowPictrueWdt;

class PicTableWidget : public QTableWidget
{
    Q_OBJECT
public:
    explicit PicTableWidget(QWidget* parent = nullptr);

    void SetAllChecked(bool on);
    bool IsAllChecked() const;
    void GetCheckedIds(QList<qint64>& ids) const;
    void SetCheckedIds(const QList<qint64>& ids);
    void SelectById(qint64 id);

signals:
    // Carries the clicked tile's id, not its row or column.
    void picClicked(qint64);

public slots:
    void OnCellClicked(int row, int column);
    void OnCurrentCellChanged(int currentRow, int currentColumn, int previousRow, int previousColumn);

private:
    FaceShowPictrueWdt* Tile(int row, int column) const;
};
