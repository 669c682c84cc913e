/*
 * Declares a tab that keeps its page id, a container pointer set after construction through
 * SetContainer, and the state codes last applied to its three frames. Until a container is set,
 * style updates return early and state lookups give 0.
 */
#pragma once
// One module tab: title, close button and the junction pictures to its neighbours.
#include "page_form.h"
#include <QWidget>

class CCustomTabWidget;
class QFrame;
class QLabel;
class QPushButton;

class MainTabButton : public QWidget
{
    Q_OBJECT
public:
    MainTabButton(TAB_PAGE_E id, QWidget* parent);

    TAB_PAGE_E GetId() const { return m_id; }
    CCustomTabWidget* GetContainer() const { return m_container; }
    void SetContainer(CCustomTabWidget* container) { m_container = container; }

    void UpdateStyle();
    void SetHover(bool hover);
    int GetTabState(MainTabButton* tab);
    static QString JunctionStyle(int left, int right);

signals:
    void clicked(TAB_PAGE_E id);
    void closeClicked(TAB_PAGE_E id);
    void drag_completed(int nPosX);
    void drag_start(TAB_PAGE_E id);

public slots:
    void OnClose();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void enterEvent(QEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    int StateOf(MainTabButton* tab) const;

    TAB_PAGE_E m_id;
    CCustomTabWidget* m_container = nullptr;
    bool m_dragging = false;
    bool m_hovered = false;
    QPoint m_pressPoint;
    // State codes (0 to 3) last used for the left junction, the middle and the right junction; all
    // start at 0.
    int m_appliedLeft = 0;
    int m_appliedSelf = 0;
    int m_appliedRight = 0;
    QFrame* m_left = nullptr;
    QFrame* m_middle = nullptr;
    QFrame* m_right = nullptr;
    QLabel* m_label = nullptr;
    QPushButton* m_btnClose = nullptr;
};
