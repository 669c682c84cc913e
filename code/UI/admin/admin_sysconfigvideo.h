/*
 * Declares the Video page. Besides the widgets, it keeps the last loaded or saved record, used for
 * change detection, and the GPU capability flags that SaveConfig reads when GPU mode changes.
 */
#pragma once
// Client configuration page "Video": processing, display, transport, short PTZ control, GPU.
#include "svc_rec_config.h"
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class CustomCheck;

class SysConfigVideo : public QWidget
{
    Q_OBJECT
public:
    explicit SysConfigVideo(QWidget* parent = nullptr);

    void LoadConfig();
    int SaveConfig();

private slots:
    void on_defaultBtn_clicked();
    void on_cbxGPU_clicked();

private:
    void BuildForm();
    void RequestGpu();

    QComboBox* m_cbxProcess = nullptr;
    QComboBox* m_cbxDisplay = nullptr;
    QComboBox* m_cbxProto = nullptr;
    QComboBox* m_cbxPolicy = nullptr;
    QLabel* m_label5 = nullptr;
    CustomCheck* m_cbxPTZ = nullptr;
    CustomCheck* m_cbxIVA = nullptr;
    CustomCheck* m_cbxGPU = nullptr;
    QLabel* m_labelH264 = nullptr;
    QLabel* m_labelH265 = nullptr;
    QLabel* m_label3 = nullptr;
    QPushButton* m_defaultBtn = nullptr;

    CVideoParam m_param;
    // Filled only by SetGpuMode calls from RequestGpu and on_cbxGPU_clicked; reset before each of
    // them.
    tagGpuAbleState m_gpu;
};
