#pragma once
// Bar under the view editor's grid: quick buttons for 1, 4, 9 and 16 panes and a button that
// opens the layout pop-up for every other layout.
#include <QWidget>
#include "video_defs.h"

class PlayCtrlLayout;
class QFrame;
class QPushButton;

class ViewLayout : public QWidget
{
    Q_OBJECT
public:
    explicit ViewLayout(QWidget* parent = nullptr);
    ~ViewLayout() override;
    PlayCtrlLayout* GetLayoutPopup() const { return m_pPopup; }

signals:
    void OnClickLayout(VIDEO_LAYOUT_E layout);

private slots:
    void on_btn1_clicked();
    void on_btn4_clicked();
    void on_btn9_clicked();
    void on_btn16_clicked();
    void on_btnLayout_clicked();

private:
    QFrame* m_frame = nullptr;
    QPushButton* m_btnLayout = nullptr;
    PlayCtrlLayout* m_pPopup = nullptr;
};
