/*
 * Paints the download task table. The base delegate first draws each cell's background and model
 * data. Each column's content is then drawn over it from the task row at the same index: channel
 * and file, start and end times, a progress bar with state text, and 32-pixel image buttons chosen
 * by the task state. Rows come from the same list the model reads, and every cell ends with a
 * separator line along its bottom.
 */
#include "download_record_delegate.h"
#include "common_def.h"
#include "download_progress_bar_painter.h"
#include "download_task_row.h"
#include "txt_errcode.h"
#include "CCommonUtil.h"
#include <QApplication>
#include <QCursor>
#include <QPainter>
#include <QStyleOptionProgressBar>
#include <QToolTip>

namespace {
const QColor& textColour() { return g_colorPalette[7]; }        // #ffffff
const QColor& separatorColour() { return g_colorPalette[99]; }  // #b6babd
} // namespace

RecordDownloadDelegate::RecordDownloadDelegate(QList<DownloadTaskRow*>* rows, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_pRows(rows)
{
}

RecordDownloadDelegate::~RecordDownloadDelegate() = default;

void RecordDownloadDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    QStyleOptionViewItem copy(option);
    // The focus frame is dropped, and highlighted text takes the row's foreground colour in every
    // colour group, so a selected cell keeps the colour of an unselected one.
    copy.state &= ~QStyle::State_HasFocus;
    const QColor fore = index.model() ? index.data(Qt::ForegroundRole).value<QColor>() : QColor();
    for (int g = 0; g < QPalette::NColorGroups; ++g)
        copy.palette.setBrush(QPalette::ColorGroup(g), QPalette::HighlightedText, QBrush(fore));
    QStyledItemDelegate::paint(painter, copy, index);

    // A cell with no matching row keeps only what the base delegate drew.
    if (!m_pRows || index.row() < 0 || index.row() >= m_pRows->size())
        return;
    const DownloadTaskRow& row = *m_pRows->at(index.row());
    const QRect r = option.rect;
    const int left = r.left(), top = r.top(), right = r.right(), bottom = r.bottom();
    const int state = row.task.state;
    // Left edge that centres a 31-pixel area: a cell from 0 to 110 gives (110-31)/2 = 39.
    const int btnX = left + (right - left - 31) / 2;
    painter->save();
    painter->setPen(textColour());
    const int flagsLeft = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    // Text columns draw two lines, from top+5 to top+25 and from top+25 to the bottom; column 0
    // gets nothing here.
    switch (index.column()) {
    case 1: {
        painter->drawText(QRect(QPoint(left, top + 5), QPoint(right, top + 25)), flagsLeft,
                          QString::fromStdString(row.strChnName));
        // The file name is read in the local 8-bit encoding and elided at the right to the cell
        // width less 9 pixels; the channel name is read as UTF-8.
        const QString file = QString::fromLocal8Bit(row.task.strFileName.c_str());
        const QString elided = QApplication::fontMetrics().elidedText(file, Qt::ElideRight, right - left - 9);
        painter->drawText(QRect(QPoint(left, top + 25), QPoint(right, bottom)), flagsLeft, elided);
        break;
    }
    case 2:
        painter->drawText(QRect(QPoint(left, top + 5), QPoint(right, top + 25)), flagsLeft,
                          tr("Start Time:")
                              + QString::fromStdString(CCommonUtil::GetLocalTimeString(row.task.beginTime)));
        painter->drawText(QRect(QPoint(left, top + 25), QPoint(right, bottom)), flagsLeft,
                          tr("End Time:") + QString::fromStdString(CCommonUtil::GetLocalTimeString(row.task.endTime)));
        break;
    case 3:
        PaintProgress(painter, r, row, option.widget);
        break;
    // Column 4 shows its play button only in state 2, 5 pixels right of centre.
    case 4:
        if (state == 2)
            PaintButton(painter, option, btnX + 5, QStringLiteral("download_play"), tr("Play"));
        break;
    // States 0 and 3 get Stop, 1 gets Play and 2 gets Resume; any other state gets no button.
    case 5:
        if (state == 0 || state == 3)
            PaintButton(painter, option, btnX, QStringLiteral("download_stop"), tr("Stop"));
        else if (state == 1)
            PaintButton(painter, option, btnX, QStringLiteral("download_play"), tr("Play"));
        else if (state == 2)
            PaintButton(painter, option, btnX, QStringLiteral("reload"), tr("Resume"));
        break;
    case 6:
        PaintButton(painter, option, btnX, QStringLiteral("open_folder"), tr("Open Folder"));
        break;
    case 7:
        // Delete sits 8 pixels from the left edge instead of being centred.
        PaintButton(painter, option, left + 8, QStringLiteral("download_del"), tr("Delete"));
        break;
    default:
        break;
    }
    painter->setPen(separatorColour());
    painter->drawLine(QPoint(left, bottom), QPoint(right, bottom));
    painter->restore();
}

void RecordDownloadDelegate::PaintButton(QPainter* painter, const QStyleOptionViewItem& option, int x,
                                         const QString& name, const QString& tip) const
{
    const QRect& r = option.rect;
    // Top edge for the 32-pixel image: a cell from 0 to 47 gives (47-31)/2 = 8.
    const int y = r.top() + (r.bottom() - r.top() - 31) / 2;
    const bool over = option.state & QStyle::State_MouseOver;
    QString file;
    // The reload images use hover and plain names; the others are name_active.png or
    // name_normal.png, for example download_stop_normal.png.
    if (name == QLatin1String("reload"))
        file = over ? QStringLiteral(":/pic/bigbtn/reload_hover.png") : QStringLiteral(":/pic/bigbtn/reload.png");
    else
        file = QStringLiteral(":/pic/bigbtn/%1_%2.png").arg(name, over ? QStringLiteral("active")
                                                                          : QStringLiteral("normal"));
    painter->drawPixmap(x, y, 32, 32, QPixmap(file));
    // The tip is shown at the cursor from inside painting whenever the cell is hovered, so each
    // repaint shows it again.
    if (over)
        QToolTip::showText(QCursor::pos(), tip);
}

QString RecordDownloadDelegate::StateText(const CDownloadTaskBean& task)
{
    static const char* const texts[] = {QT_TR_NOOP("Downloading"), QT_TR_NOOP("Finished"), QT_TR_NOOP("Stopped"),
                                        QT_TR_NOOP("Waiting"), QT_TR_NOOP("No Recording")};
    // A failed task shows its error code's text instead of a state name; states below 0 or past
    // the last state give an empty string.
    if (task.state == DOWNLOAD_STATE_FAILED)
        return TxtErrCode::GetInstance()->GetText(task.nErrorCode);
    if (task.state < 0 || task.state > DOWNLOAD_STATE_NO_RECORDING)
        return QString();
    return tr(texts[task.state]);
}

void RecordDownloadDelegate::PaintProgress(QPainter* painter, const QRect& r, const DownloadTaskRow& row,
                                           const QWidget* view) const
{
    const int state = row.task.state;
    const int centred = Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine;
    // With no recording, only the state text is drawn, starting 12 pixels below the top.
    if (state == DOWNLOAD_STATE_NO_RECORDING) {
        painter->drawText(QRect(QPoint(r.left(), r.top() + 12), QPoint(r.right(), r.bottom())), centred,
                          StateText(row.task));
        return;
    }
    if (state == DOWNLOAD_STATE_FAILED) {
        // The reason on one line, or on two when it is wider than the cell.
        const QString text = StateText(row.task);
        // It fits on one line when its advance is at most the width less 4, the same 2-pixel
        // margins the wrapped case uses.
        if (QApplication::fontMetrics().horizontalAdvance(text) <= r.width() - 4)
            painter->drawText(QRect(QPoint(r.left(), r.top() + 12), QPoint(r.right(), r.bottom())), centred, text);
        else
            painter->drawText(r.adjusted(2, 2, -2, -2), Qt::AlignCenter | Qt::TextWordWrap, text);
        return;
    }
    if (state < 0 || state > 3)
        return;
    QStyleOptionProgressBar bar;
    // The bar fills the width from top+5 to top+22, and the state text follows from top+24.
    bar.rect = QRect(QPoint(r.left(), r.top() + 5), QPoint(r.right(), r.top() + 22));
    bar.minimum = 0;
    bar.maximum = 100;
    bar.progress = row.task.progress;
    // Example: progress 42 shows 42% on the bar.
    bar.text = QString::number(row.task.progress) + QLatin1Char('%');
    bar.textAlignment = Qt::AlignCenter;
    bar.textVisible = true;
    ProgressBarPainter::Paint(painter, bar, view);
    painter->drawText(QRect(QPoint(r.left(), r.top() + 24), QPoint(r.right(), r.bottom())), centred,
                      StateText(row.task));
}
