#pragma once
// Two-way audio page (page 12): the intercom view as its one tab, the broadcast view built
// beside it without a tab; the one receiver of voice states for both views.
#include "IObserver.h"
#include "audio_voice_queue.h"
#include "page_form.h"
#include "svc_rec_pane.h"

class BroadcastForm;
class IntercomForm;
class QTabWidget;
class QVBoxLayout;

struct AudioFormUi
{
    QVBoxLayout* verticalLayout = nullptr;
    QTabWidget* tabWidget = nullptr;
};

class AudioForm : public PageForm, public IObserver<CVoiceStateInfo>
{
    Q_OBJECT
public:
    explicit AudioForm(QWidget* parent = nullptr);
    ~AudioForm() override;

    void RefreshPage() override;
    void ClosePage() override;
    // Service thread: hands a copy of the state to the intercom view's direct hook, then to
    // the GUI thread.
    void Update(CVoiceStateInfo* state) override;

    const AudioFormUi* Form() const { return ui; }
    IntercomForm* Intercom() const { return m_pIntercom; }
    BroadcastForm* Broadcast() const { return m_pBroadcast; }

signals:
    void voice_status(CVoiceStateInfo* pBean);

private slots:
    void OnVoiceStatus(CVoiceStateInfo* pBean);

private:
    AudioFormUi* ui = nullptr;
    IntercomForm* m_pIntercom = nullptr;
    BroadcastForm* m_pBroadcast = nullptr;
    VoiceStateQueue m_queue;
};
