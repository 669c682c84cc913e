#pragma once
// The bar that carries the module tabs; takes dropped module tabs only.
#include "page_form.h"
#include <QLabel>

class QMimeData;

class TabCtrlWidget : public QLabel
{
    Q_OBJECT
public:
    // "type" of the drag data of a module tab.
    static constexpr int kTabDragType = 1003;
    static bool IsTabDrag(const QMimeData* data);

    explicit TabCtrlWidget(QWidget* parent = nullptr);

signals:
    void drop_enter(TAB_PAGE_E id);

protected:
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;
};
