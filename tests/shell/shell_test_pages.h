#pragma once
// Pages and a window for driving module tab bars in tests.
#include "page_form.h"
#include "shell_custom_tab_widget.h"
#include "shell_frame_central.h"
#include <QCoreApplication>
#include <QDropEvent>
#include <QVBoxLayout>
#include <QMimeData>

// Sends a drag enter and, when it is accepted, a drop of data onto w at its centre;
// returns whether the drop was accepted.
inline bool dropOn(QWidget* w, QMimeData* data)
{
    const QPoint at = w->rect().center();
    QDragEnterEvent enter(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    enter.setAccepted(false);
    QCoreApplication::sendEvent(w, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    drop.setAccepted(false);
    QCoreApplication::sendEvent(w, &drop);
    return drop.isAccepted();
}

class CountPage : public PageForm
{
public:
    explicit CountPage(int id)
    {
        SetPageId(static_cast<TAB_PAGE_E>(id));
    }
    void RefreshPage() override {}
    void OpenPage() override { ++opened; }
    void ClosePage() override { ++closed; }
    int opened = 0;
    int closed = 0;
};

// A window with a tab bar above its page area, as the main window or an auxiliary one.
class TabHost : public QWidget
{
public:
    TabHost(QWidget* pages[18], bool homeFirst, int width)
    {
        auto* col = new QVBoxLayout(this);
        col->setContentsMargins(0, 0, 0, 0);
        tabs = new CCustomTabWidget(this);
        central = new FrameCentral(this);
        col->addWidget(tabs);
        col->addWidget(central);
        tabs->SetPageStack(central->PageStack());
        tabs->SetPages(pages, homeFirst);
        resize(width, 400);
        tabs->resize(width, 27);
    }
    CCustomTabWidget* tabs = nullptr;
    FrameCentral* central = nullptr;
};
