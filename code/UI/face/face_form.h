#pragma once
// Face module page: one tab widget holding the face pages; the live monitoring and the
// pass-through records get a tab each as the user's permissions allow.
#include "page_form.h"

class FaceConfigForm;
class FaceLibForm;
class FaceLiveForm;
class FaceRecordForm;
class FaceRecordPassing;
class QTabWidget;

class FaceForm : public PageForm
{
    Q_OBJECT
public:
    explicit FaceForm(QWidget* parent = nullptr);
    ~FaceForm() override;

    void RefreshPage() override;
    void ClosePage() override;

    // Hands the five default custom attributes to the service.
    static void InitDefaultProperty();

private:
    QTabWidget* tabWidget = nullptr;
    FaceLibForm* m_pLibForm = nullptr;
    FaceConfigForm* m_pConfigForm = nullptr;
    FaceLiveForm* m_pLiveForm = nullptr;
    FaceRecordForm* m_pRecordForm = nullptr;
    FaceRecordPassing* m_pPassingForm = nullptr;
};
