#pragma once
// Tag list of the playback right panel: one channel's tags of a day under its channel row.
#include <QDate>
#include <QModelIndex>
#include <QWidget>
#include <map>
#include "video_defs.h"

class TreeModel;
class TreeViewEx;

class PlaybackTagView : public QWidget
{
    Q_OBJECT
public:
    explicit PlaybackTagView(QWidget* parent = nullptr);
    ~PlaybackTagView() override;

    void SetPlaybackType(int type);
    void SetDayTags(CHN_ID chn, QDate date, const RECORDTAG_LIST& tags, int source);
    void ClearTags();
    void GetTagMap(std::map<CHN_ID, RECORDTAG_LIST>& out) const;
    // The current tag row into out; without one shows "Please select a tag." and gives false.
    bool GetSelectTag(CPlaybackTagInfo& out);

    TreeViewEx* Tree() const { return m_pTree; }
    TreeModel* Model() const { return m_pModel; }

signals:
    void playRecTag(N_TIME_T);
    void clear_search();

public slots:
    void OnFilter(QString text);

private slots:
    void on_pushTreeItemButton(long button, QModelIndex& index);
    void OnTreeDoubleClicked(QModelIndex& index);

private:
    void RefreshTree();
    void PlayRow(const QModelIndex& index);

    TreeViewEx* m_pTree = nullptr;
    TreeModel* m_pModel = nullptr;
    std::map<CHN_ID, RECORDTAG_LIST> m_mapTags;
    int m_nPlaybackType = 0;
    int m_nSource = 1;
    QString m_strFilter;
};
