/*
 * Makes a QTableWidget a read-only grid of FaceShowPictrueWdt cell widgets. Each bulk operation
 * walks every cell and skips cells without such a tile, matching tiles by id and their checkBox;
 * clicks emit picClicked with the tile id, and current-cell changes move the selected look between
 * tiles.
 */
#include "pic_tablewidget.h"
#include "face_showpictruewdt.h"
#include <QCheckBox>
#include <QHeaderView>

PicTableWidget::PicTableWidget(QWidget* parent)
    : QTableWidget(parent)
{
    setMouseTracking(true);
    setShowGrid(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Qt's selection is off; the current cell alone drives the tile look.
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    horizontalHeader()->hide();
    connect(this, &QTableWidget::cellClicked, this, &PicTableWidget::OnCellClicked);
    connect(this, &QTableWidget::currentCellChanged, this, &PicTableWidget::OnCurrentCellChanged);
}

FaceShowPictrueWdt* PicTableWidget::Tile(int row, int column) const
{
    return qobject_cast<FaceShowPictrueWdt*>(cellWidget(row, column));
}

void PicTableWidget::SetAllChecked(bool on)
{
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            if (FaceShowPictrueWdt* t = Tile(r, c))
                if (t->checkBox)
                    t->checkBox->setChecked(on);
}

bool PicTableWidget::IsAllChecked() const
{
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            if (FaceShowPictrueWdt* t = Tile(r, c))
                if (!t->checkBox || !t->checkBox->isChecked())
                    return false;
    return true;
}

void PicTableWidget::GetCheckedIds(QList<qint64>& ids) const
{
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            if (FaceShowPictrueWdt* t = Tile(r, c))
                if (t->checkBox && t->checkBox->isChecked())
                    ids.append(t->id);
}

void PicTableWidget::SetCheckedIds(const QList<qint64>& ids)
{
    // Only ticks boxes: tiles not listed keep their state.
    if (ids.isEmpty())
        return;
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            if (FaceShowPictrueWdt* t = Tile(r, c))
                if (t->checkBox && ids.contains(t->id))
                    t->checkBox->setChecked(true);
}

void PicTableWidget::SelectById(qint64 id)
{
    for (int r = 0; r < rowCount(); ++r) {
        for (int c = 0; c < columnCount(); ++c) {
            FaceShowPictrueWdt* t = Tile(r, c);
            if (t && t->id == id) {
                setCurrentCell(r, c);
                // break ends only the inner loop, so later rows are still scanned and with
                // duplicate ids the lowest matching row becomes current.
                break;
            }
        }
    }
}

void PicTableWidget::OnCellClicked(int row, int column)
{
    if (FaceShowPictrueWdt* t = Tile(row, column))
        emit picClicked(t->id);
}

void PicTableWidget::OnCurrentCellChanged(int currentRow, int currentColumn, int previousRow, int previousColumn)
{
    if (FaceShowPictrueWdt* prev = Tile(previousRow, previousColumn))
        prev->SetSelected(false);
    if (FaceShowPictrueWdt* cur = Tile(currentRow, currentColumn))
        cur->SetSelected(true);
}
