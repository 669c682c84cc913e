#pragma once
// Tool bar of an alarm picture: zoom, previous and next, position, save and full screen.
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QPushButton;

namespace Ui {
struct AlarmRecordLinkPictureCtrl
{
    QHBoxLayout* horizontalLayout = nullptr;
    QPushButton* btnZoomin = nullptr;
    QPushButton* btnZoomout = nullptr;
    QPushButton* btnPrev = nullptr;
    QLabel* lblPage = nullptr;
    QPushButton* btnNext = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnFullscreen = nullptr;

    void setupUi(QWidget* w);
    void retranslateUi(QWidget* w);
};
} // namespace Ui

class AlarmRecordLinkPictureCtrl : public QWidget
{
    Q_OBJECT
public:
    explicit AlarmRecordLinkPictureCtrl(QWidget* parent = nullptr);
    ~AlarmRecordLinkPictureCtrl() override;

    // Button looks of the normal (24 pixels) or the full-screen (40 pixels) bar.
    void SetFullScreenLook(bool full);

    Ui::AlarmRecordLinkPictureCtrl* ui = nullptr;
};
