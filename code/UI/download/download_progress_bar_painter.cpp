#include "download_progress_bar_painter.h"
#include <QApplication>
#include <QProgressBar>
#include <QStyle>
#include <QStyleOptionProgressBar>

void ProgressBarPainter::Paint(QPainter* painter, const QStyleOptionProgressBar& bar, const QWidget* view)
{
    // A hidden bar of the view stands for the drawn ones: the style takes its rules and its
    // palette, as it would for a real bar there.
    const QString name = QStringLiteral("CellProgressBar");
    QProgressBar* proxy = nullptr;
    if (view) {
        proxy = view->findChild<QProgressBar*>(name, Qt::FindDirectChildrenOnly);
        if (!proxy) {
            proxy = new QProgressBar(const_cast<QWidget*>(view));
            proxy->setObjectName(name);
            proxy->hide();
        }
        proxy->ensurePolished();
    }
    QStyleOptionProgressBar option = bar;
    if (proxy) {
        option.palette = proxy->palette();
        option.fontMetrics = proxy->fontMetrics();
    }
    option.state |= QStyle::State_Enabled | QStyle::State_Horizontal;
    (view ? view->style() : QApplication::style())->drawControl(QStyle::CE_ProgressBar, &option, painter, proxy);
}
