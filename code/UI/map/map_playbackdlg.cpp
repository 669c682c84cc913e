/*
 * A dialog with a top spacer that creates its PlayBackForm only when the page is first needed,
 * then forwards channel checks and close requests to it. The dialog hides itself while the page is
 * in full screen and shows again when full screen ends.
 */
#include "map_playbackdlg.h"
#include "playback_form.h"
#include <QVBoxLayout>

MapPlaybackDlg::MapPlaybackDlg(QWidget* parent) : DialogEx(parent)
{
    setObjectName(QStringLiteral("MapPlaybackDlg"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    resize(1031, 608);
    setWindowTitle(tr("Playback"));
    m_layout = new QVBoxLayout(this);
    m_layout->setObjectName(QStringLiteral("verticalLayout"));
    m_layout->setSpacing(0);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->addSpacerItem(new QSpacerItem(40, 30, QSizePolicy::Expanding, QSizePolicy::Minimum));
    SetTitle(tr("Playback"));
}

MapPlaybackDlg::~MapPlaybackDlg()
{
    // The page is a child of the dialog, but it is deleted here; deleting it removes it from the
    // list of children, so it is freed once.
    delete m_page;
}

PlayBackForm* MapPlaybackDlg::EnsurePage()
{
    // The page is heavy: built on the first request, not with the map.
    if (!m_page) {
        m_page = new PlayBackForm(10, this);
        // Index 1 places the page below the spacer at index 0, and stretch 1 lets it take the free
        // height.
        m_layout->insertWidget(1, m_page, 1);
        connect(m_page, &PageForm::sig_full_screen, this, &MapPlaybackDlg::OnVideoFullScreen);
    }
    return m_page;
}

void MapPlaybackDlg::CheckChannels(QList<CHN_ID>& channels)
{
    EnsurePage()->CheckChannels(channels);
}

void MapPlaybackDlg::ClosePage()
{
    // Does nothing if the page was never built.
    if (m_page)
        m_page->ClosePage();
}

void MapPlaybackDlg::OnCloseWindow()
{
    ClosePage();
    DialogEx::OnCloseWindow();
}

void MapPlaybackDlg::OnVideoFullScreen(TAB_PAGE_E nFormId, bool bFullScreen)
{
    Q_UNUSED(nFormId);
    if (bFullScreen)
        hide();
    else
        show();
}
