/*
 * Declares the LED strip dialog. Its owner calls SetLedInfo and connects the conversion and check
 * signals directly, because each result comes back through a reference parameter filled during the
 * emit. After an accepted run, the owner reads the saved bean with GetLedInfo.
 */
#pragma once
// "LED Configuration": position in wall pixels, text and look of one LED strip; stores the
// strip in the service on OK.
#include "dialog_ex.h"
#include "svc_rec_wall.h"

class CustomEdit;
class MulitLineEdit;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;

class WallLedInfo : public DialogEx
{
    Q_OBJECT
public:
    explicit WallLedInfo(QWidget* parent = nullptr);

    void SetLedInfo(WALL_ID wallId, const CVideoWallLEDBean& led, CPMRCapability cap, const int& pixelWidth,
                    const int& pixelHeight);
    const CVideoWallLEDBean& GetLedInfo() const { return m_oLed; }
    // Static, so any caller can run the colour picker; it returns an invalid colour when
    // cancelled.
    static QColor PickColor();

signals:
    // Carries the current pixel rectangle while the coordinates are edited, or a zero one while a
    // field is empty.
    void sig_AreaChanged(QRect& area);
    void convert_pos_2_pixel(const QRect& area, QRect& pixels);
    void convert_pixel_2_pos(const QRect& pixels, QRect& area);
    void sign_CalcAutoSize(CVideoWallLEDBean& led);
    // The receiver sets ok to true to let the strip be saved; id is -1 for a new strip.
    void sign_CheckLedArea(COMMON_ID id, QRect& area, bool& ok);

private slots:
    void on_btnOK_clicked();
    void on_btnCancel_clicked();
    void setMovingSpeedValue(int value);
    void setBackParencyValue(int value);
    void on_btnFontColor_clicked();
    void on_btnBackColor_clicked();
    void OnCoordTextChanged();
    void OnStartXEditFinished();
    void OnStartYEditFinished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static void Select(QComboBox* box, int value);
    static int Value(QComboBox* box);
    static QString ColorStyle(const QString& colour);

    // Working copy of the strip; edits and colour picks land here before the service call.
    CVideoWallLEDBean m_oLed;
    WALL_ID m_lWallId = 0;
    CPMRCapability m_oCap;
    int m_nPixelWidth = 0;
    int m_nPixelHeight = 0;
    CustomEdit* leLeft = nullptr;
    CustomEdit* leTop = nullptr;
    CustomEdit* leWidth = nullptr;
    CustomEdit* leHeight = nullptr;
    MulitLineEdit* ledTxt = nullptr;
    QComboBox* cbxShowMode = nullptr;
    QComboBox* cbxFontSize = nullptr;
    QComboBox* cbxFontCap = nullptr;
    QComboBox* cbxLeftRight = nullptr;
    QComboBox* cbxUpDown = nullptr;
    QComboBox* cbxMoveMode = nullptr;
    QPushButton* btnFontColor = nullptr;
    QPushButton* btnBackColor = nullptr;
    QSlider* hsBackParency = nullptr;
    QSlider* hsMovingSpeed = nullptr;
    QLabel* label_BackParency = nullptr;
    QLabel* label_MovingSpeed = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
};
