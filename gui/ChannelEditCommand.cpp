#include "gui/ChannelEditCommand.h"

namespace talvex::gui {

ChannelEditCommand::ChannelEditCommand(RadioData &data, ChannelBytes before, Refresh refresh,
                                       const QString &text)
    : QUndoCommand(text), m_data(data), m_before(before), m_after(TakeChannelBytes(data)),
      m_refresh(std::move(refresh))
{
}

void ChannelEditCommand::undo()
{
    PutChannelBytes(m_data, m_before);
    m_refresh();
}

// The change is already in the record when the command is pushed.
void ChannelEditCommand::redo()
{
    if (m_firstRedo) {
        m_firstRedo = false;
        return;
    }
    PutChannelBytes(m_data, m_after);
    m_refresh();
}

} // namespace talvex::gui
