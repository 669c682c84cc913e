#pragma once
// Large module tile of the home page's Common frame, and the module texts of the shell.
#include "page_form.h"
#include "shell_page_btn.h"
#include "shell_module_tile.h"
#include <QColor>
#include <QPushButton>

class FittedLabel;
class QFrame;
class QLabel;


class ModuleBtn : public ModuleTile
{
    Q_OBJECT
public:
    ModuleBtn(PAGE_BTN_E id, QWidget* parent);
    ~ModuleBtn() override;

    static QString GetBtnIcon(PAGE_BTN_E id);
    static QString GetBtnName(PAGE_BTN_E id);
    static QString GetBtnDesc(PAGE_BTN_E id);
    static QString GetPageName(TAB_PAGE_E id);
    // Style sheet of both kinds of module button for an icon value.
    static QString ButtonStyle(const QString& icon);
    // Drag picture of a module button: its icon frame at half size.
    static QPixmap DragPixmap(QWidget* icon);
    // Paints the rounded background of a module button (radius R per cent).
    static void PaintRounded(QWidget* w, const QColor& colour, int roundness);

private:
    QLabel* m_name = nullptr;
    FittedLabel* m_desc = nullptr;
};
