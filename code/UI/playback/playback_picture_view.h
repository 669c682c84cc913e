#pragma once
// Picture list of the playback right panel (local pictures): channels with the times their
// pictures were taken; a press shows the picture in the viewer.
#include <QModelIndex>
#include <QWidget>
#include <map>
#include "video_defs.h"

class TreeModel;
class TreeViewEx;

class PlaybackPictureView : public QWidget
{
    Q_OBJECT
public:
    explicit PlaybackPictureView(QWidget* parent = nullptr);
    ~PlaybackPictureView() override;

    void SetPictures(const std::map<CHN_ID, SNAP_LIST>& pictures);
    void ClearPictures();
    int PictureCount() const;

    TreeViewEx* Tree() const { return m_pTree; }
    TreeModel* Model() const { return m_pModel; }

signals:
    void picture_preview(CHN_ID, int);

public slots:
    void on_pushTreeItemButton(long button, QModelIndex& index);
    void OnTreeDoubleClicked(QModelIndex& index);
    void PictureChanged(CHN_ID chn, int index);

private:
    void RefreshTree();
    void Preview(const QModelIndex& index);

    TreeViewEx* m_pTree = nullptr;
    std::map<CHN_ID, SNAP_LIST> m_mapPictures;
    TreeModel* m_pModel = nullptr;
};
