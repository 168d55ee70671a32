#pragma once

#include "channels/ChannelTableEdit.h"

#include <QUndoCommand>

#include <functional>

namespace talvex::gui {

// One change of the channels, made in the table or by the batch dialog, as
// the channel bytes before and after it. Undo and redo put those bytes back
// and nothing else of the record.
class ChannelEditCommand : public QUndoCommand
{
public:
    using Refresh = std::function<void()>;

    ChannelEditCommand(RadioData &data, ChannelBytes before, Refresh refresh,
                       const QString &text = {});

    void undo() override;
    void redo() override;
    // False when the change left the channels as they were.
    bool ChangedAnything() const { return m_before != m_after; }

private:
    RadioData &m_data;
    ChannelBytes m_before;
    ChannelBytes m_after;
    Refresh m_refresh;
    bool m_firstRedo = true;
};

} // namespace talvex::gui
