#pragma once
// Large module tile of the home page's Common frame, and the module texts of the shell.
#include "page_form.h"
#include "shell_page_btn.h"
#include <QColor>
#include <QPushButton>

class QFrame;
class QLabel;


class ModuleBtn : public QPushButton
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

    PAGE_BTN_E GetId() const { return m_id; }
    int PaintState() const { return m_state; }
    QColor StateColour(int state) const { return m_colours[qBound(0, state, 2)]; }

signals:
    void drag_start(PAGE_BTN_E enTabId);

private slots:
    void OnDragStart(PAGE_BTN_E enBtnId);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void enterEvent(QEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    PAGE_BTN_E m_id;
    QFrame* m_icon = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_desc = nullptr;
    QString m_style;
    QColor m_colours[3];
    int m_state = 0;
    QPoint m_pressPos;
};
