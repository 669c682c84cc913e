#pragma once
// Resolution of one decoding output, and the texts of the output format codes.
#include <QString>
#include "dialog_ex.h"
#include "svc_types.h"

class QComboBox;
class QLineEdit;
class QPushButton;

// Text of an output format code (0-26); empty, with a log line, for any other code.
QString GetVideoFmtText(int fmt);

class DecoderChnConfig : public DialogEx
{
    Q_OBJECT
public:
    explicit DecoderChnConfig(QWidget* parent = nullptr);

    // Shows one decoding output with the formats it offers; fmt becomes the chosen format.
    void SetChannel(CHN_ID output, int fmt);
    int GetResolution() const { return m_nResolution; }

public slots:
    void on_btnOK_clicked();
    void on_btnCancel_clicked();

private:
    QLineEdit* m_pDecoder = nullptr;
    QLineEdit* m_pChannel = nullptr;
    QComboBox* m_pReso = nullptr;
    QPushButton* m_pOk = nullptr;
    QPushButton* m_pCancel = nullptr;
    int m_nResolution = 27;
};
