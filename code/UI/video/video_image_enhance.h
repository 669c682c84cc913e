#pragma once
// "Video Settings": brightness, saturation, contrast and sharpness of the camera behind a
// pane, applied on the device as the operator moves the sliders.
#include "dialog_ex.h"
#include "svc_rec_video.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QThreadPool;
class ImageSlider;

class Ui_ImageEnhance
{
public:
    QLabel* Brightness = nullptr;
    QLabel* Saturation_2 = nullptr;
    QLabel* Contrast = nullptr;
    QLabel* Sharpness = nullptr;
    ImageSlider* BrightnessSlider = nullptr;
    ImageSlider* SaturationSlider = nullptr;
    ImageSlider* ContrastSlider = nullptr;
    ImageSlider* SharpnessSlider = nullptr;
    QLineEdit* Brightness_value = nullptr;
    QLineEdit* Saturation_value = nullptr;
    QLineEdit* Contrast_value = nullptr;
    QLineEdit* Sharpness_value = nullptr;
    QFrame* downframe = nullptr;
    QPushButton* btndefaultvalue = nullptr;
    QPushButton* btnClose = nullptr;
    void setupUi(QDialog* dialog);
};

class ImageEnhance : public DialogEx
{
    Q_OBJECT
public:
    ImageEnhance(CHN_ID chn, QWidget* parent = nullptr);
    ~ImageEnhance() override;

    // Runs on the dialogs' own one-thread pool: applications reach the device in the order made.
    static void ApplyImageEnhance(CHN_ID& chn, CImageEnhanceInfo& info);
    static QThreadPool* ApplyPool();

    Ui_ImageEnhance* ui = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void on_btnClose_clicked();
    void on_btndefaultvalue_clicked();
    void SetImageEnhanceInfo();
    void SetToolTip();
    void SetImageValue();
    void ClearFocus();

private:
    void ConnectControls();
    void DisconnectControls();
    void ShowValues();
    void StartApply();

    CHN_ID m_lChnId = -1;
    CImageEnhanceInfo m_oInfo;
};
