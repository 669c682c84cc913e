#pragma once
// Bar under the counting grid: layout chooser, close all panes, full screen.
#include "video_defs.h"
#include <QWidget>

class PlayCtrlLayout;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace Ui {
struct PassengerRealPlayCtrl
{
    QHBoxLayout* horizontalLayout = nullptr;
    QFrame* frame = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QGridLayout* gridLayout = nullptr;
    QPushButton* btnLayout = nullptr;
    QPushButton* btnCloseAll = nullptr;
    QLabel* label_divider = nullptr;
    QPushButton* btnFullScreen = nullptr;

    void setupUi(QWidget* bar);
};
} // namespace Ui

class PassengerRealPlayCtrl : public QWidget
{
    Q_OBJECT
public:
    explicit PassengerRealPlayCtrl(QWidget* parent = nullptr);
    ~PassengerRealPlayCtrl() override;

    void SetFullScreen(bool on);
    // The layout chooser, made when first opened.
    PlayCtrlLayout* LayoutChooser();
    const Ui::PassengerRealPlayCtrl* Form() const { return ui; }

signals:
    void sig_closeall();
    void sig_fullscreen();
    // A layout picked in the chooser.
    void layout_chosen(VIDEO_LAYOUT_E layout);

public slots:
    void OnBtnLayoutClicked();

private:
    Ui::PassengerRealPlayCtrl* ui = nullptr;
    PlayCtrlLayout* m_pLayout = nullptr;
};
