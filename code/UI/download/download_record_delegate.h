#pragma once
// Draws the cells of the download task table straight from the task window's rows.
#include <QList>
#include <QStyledItemDelegate>
#include <QPainter>
#include <QString>

class CDownloadTaskBean;
class DownloadTaskRow;

class RecordDownloadDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    RecordDownloadDelegate(QList<DownloadTaskRow*>* rows, QObject* parent);
    ~RecordDownloadDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The text the progress cell shows for a task: its state, or why a failed task ended.
    static QString StateText(const CDownloadTaskBean& task);

private:
    void PaintButton(QPainter* painter, const QStyleOptionViewItem& option, int x, const QString& name,
                     const QString& tip) const;
    void PaintProgress(QPainter* painter, const QRect& rect, const DownloadTaskRow& row, const QWidget* view) const;

    QList<DownloadTaskRow*>* m_pRows = nullptr;
};
