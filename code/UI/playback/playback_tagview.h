#pragma once
// Tag list of the playback right panel: channel rows with their tags (name and time).
#include <QDate>
#include <QModelIndex>
#include <QWidget>
#include <map>
#include "video_defs.h"

class QFrame;
class TreeItem;
class TreeModel;
class TreeViewEx;

class PlaybackTagView : public QWidget
{
    Q_OBJECT
public:
    explicit PlaybackTagView(QWidget* parent = nullptr);
    ~PlaybackTagView() override;

    void SetDayTags(CHN_ID chn, QDate date, const RECORDTAG_LIST& tags, int recordSource);
    void SetTagMap(const std::map<CHN_ID, RECORDTAG_LIST>& tags);
    void GetTagMap(std::map<CHN_ID, RECORDTAG_LIST>& out) const;
    void ClearTags();
    void SetPlaybackType(int type);
    // The current tag row into out; without one shows "Please select a tag." and gives false.
    bool GetSelectTag(CPlaybackTagInfo& out);
    void UpdateTag(const CPlaybackTagInfo& tag, bool deleted);
    // The tag's row is selected by the next rebuild.
    void SetAddedTag(const CPlaybackTagInfo& tag);

    // Value of a tag row: channel, identifier and local time joined by "$".
    static QString RowValue(const CPlaybackTagInfo& tag);

    TreeViewEx* Tree() const { return m_pTree; }
    TreeModel* Model() const { return m_pModel; }
    const CPlaybackTagInfo& CurrentTag() const { return m_oCurTag; }

signals:
    void playRecTag(N_TIME_T time);
    void play_RecTag(CPlaybackTagInfo* tag);
    void clear_search();

public slots:
    void OnFilter(QString text);

private slots:
    void on_pushTreeItemButton(long button, QModelIndex& index);
    void OnTreeDoubleClicked(QModelIndex& index);

private:
    void RefreshTree(bool reset);
    void PlayRow(const QModelIndex& index);
    static bool ReadTag(const TreeItem* item, CPlaybackTagInfo& out);

    QFrame* m_pFrame = nullptr;
    TreeViewEx* m_pTree = nullptr;
    TreeModel* m_pModel = nullptr;
    std::map<CHN_ID, RECORDTAG_LIST> m_mapTags;
    CPlaybackTagInfo m_oCurTag;
    int m_nPlaybackType = 0;
    int m_nSource = 1;
    QString m_strPendingSel;
};
