#pragma once
// Encoding configuration of one video channel of a device: image (sent as it changes) and
// encoding streams (saved on request) over a live preview, plus a display-area page kept off
// the tab widget.
#include <QDialog>
#include <QPoint>
#include <list>
#include "svc_rec_devcfg.h"
#include "svc_rec_org.h"

namespace Ui {
class CDevEncodeCfg;
}
class QComboBox;
class QGroupBox;
class QLabel;
class QSlider;
class CustomEdit;
class TableRowDataOsd;

class CDevEncodeCfg : public QDialog
{
    Q_OBJECT
public:
    explicit CDevEncodeCfg(QWidget* parent = nullptr);
    ~CDevEncodeCfg() override;

    // Chooses the channel and loads the Image tab; called once before exec().
    void LoadDevice(const CDeviceBean& device);
    DEV_ID DeviceId() const { return m_device.deviceId; }
    CHN_ID CurrentChannel() const { return m_curChannel; }

    // Tab loaders: 0 loaded, 1 a read failed.
    int LoadImageTab();
    int LoadEncodeTab();
    int LoadOsdTab();

    // Recommended bit rate (Kbps) for a resolution key, the number the edit shows, a frame
    // rate, smart encoding (0 off, 1 basic, 2 advanced) and compression (0 MJPEG, 1 H.264, 2 H.265).
    static quint32 RecommendedBitRate(const QString& key, qulonglong shown, int frameRate, int smart, int format);

public slots:
    void closeWdtSlot();
    void brightReleaseSlot();
    void brightPressSlot();
    void brightChangedSlot();
    void saturationReleaseSlot();
    void saturationPressSlot();
    void saturationChangedSlot();
    void contrastReleaseSlot();
    void contrastPressSlot();
    void contrastChangedSlot();
    void sharpReleaseSlot();
    void sharpPressSlot();
    void sharpChangedSlot();
    void denoise2DReleaseSlot();
    void denoise2DPressSlot();
    void denoise2DChangedSlot();
    void denoise3DReleaseSlot();
    void denoise3DPressSlot();
    void denoise3DChangedSlot();
    void mirrorChangedSlot();
    void encFmt_1_ChangedSlot();
    void encMode_1_ChangedSlot();
    void resolution_1_ChangedSlot();
    void frameRate_1_ChangedSlot();
    void rfluxSet_1_ChangedSlot();
    void resetMainbyteByOtherparameter();
    void encFmt_2_ChangedSlot();
    void encMode_2_ChangedSlot();
    void resolution_2_ChangedSlot();
    void frameRate_2_ChangedSlot();
    void rfluxSet_2_ChangedSlot();
    void resetSubbyteByOtherparameter();
    void encFmt_3_ChangedSlot();
    void encMode_3_ChangedSlot();
    void resolution_3_ChangedSlot();
    void frameRate_3_ChangedSlot();
    void rfluxSet_3_ChangedSlot();
    void resetThirdbyteByOtherparameter();
    void onSubStateChanged(bool checked);
    void onThirdStateChanged(bool checked);
    void OnChannelChanged(int);
    void on_oEncodeCfgBtn_clicked();
    void onAreaChanged();
    void OnCurAreaPosChanged();
    void onShowNameStateChanged();
    void onTimeStateChanged();
    void onPeocountStateChanged();
    void onEditingFinished();
    void OnSelectionAreaChanged();
    void OnCellClicked(int nRow);
    void OnAreaAlignChanged();
    void OnAreaPosChanged(ulong index, QPoint pos);
    void OnTabIndexChanged(int index);
    void onContentChanged();
    void onStyleChanged();

private:
    // The controls of one stream column.
    struct Column
    {
        QGroupBox* group = nullptr;
        QComboBox* format = nullptr;
        QComboBox* resolution = nullptr;
        QComboBox* frameRate = nullptr;
        CustomEdit* bitRate = nullptr;
        QComboBox* mode = nullptr;
        QSlider* quality = nullptr;
        CustomEdit* iFrame = nullptr;
        QComboBox* gop = nullptr;
        QSlider* smoothing = nullptr;
        QLabel* smartLabel = nullptr;
        QComboBox* smart = nullptr;
        QList<QWidget*> smartRows;   // the nine controls smart encoding replaces
    };

    void InitRotationItems();
    void FillChannelList();
    void DisconnectAll();
    int LoadImageSteps();
    void ConnectImage();
    void ApplyImage();
    void FillEncodeControls();
    void CollectEncodeInfo();
    bool EncodeFieldsValid() const;
    void resetMainFrameRateList(int ceiling);
    void resetSubFrameRateList(int ceiling);
    void resetThirdFrameRateList(int ceiling);
    void resetBitrateTypeList();
    void ResetFrameRateList(int column, int ceiling);
    void FormatChanged(int column);
    void ModeChanged(int column);
    void SmartChanged(int column);
    void Recommend(int column);
    void ShowFailure(const QString& text);
    void FillOsdPage();
    void ConnectOsdControls(bool on);
    void PutContentIntoRows();
    void ShowOsdAreas();
    void SaveOsdContent();
    unsigned OsdRowCount() const;
    bool IsCamera() const { return m_device.deviceKind == 2 || m_device.deviceKind == 36868; }
    QSlider* ImageSlider(int i) const;

    Ui::CDevEncodeCfg* ui = nullptr;
    Column m_cols[3];
    CHN_ID m_curChannel = 0;
    CImageBean m_image;
    tagVideoStreamInfoList m_streams;
    tagVideoCapabilityInfo m_capability;
    tagOsdContent m_osdContent;
    tagOsdContentStyle m_osdStyle;
    tagOsdCapabilities m_osdCapability;
    TableRowDataOsd* m_osdRows[8] = {};
    QPoint m_osdPos[8];
    int m_curArea = -1;
    CDeviceBean m_device;
    std::list<CChannelBean> m_allChannels;
    std::list<CChannelBean> m_listedChannels;
    qint64 m_maxFps[3] = {30, 30, 30};
    qint64 m_maxFpsMjpeg[3] = {5, 5, 5};
    int m_imageLoaded = 0;
    int m_encodeLoaded = 0;
    int m_osdLoaded = 0;
    bool m_peopleCount = false;
    bool m_inImageSwitch = false;   // LoadImageTab is making the Image tab current
    int m_imageTry = 0;             // what that switch's load gave: 0 none, 1 loaded, 2 failed
};
