/*
 * Carries an engine conversation over one client link: SetLink opens it, starting the engine if
 * need be, ExecuteMacro sends commands through it, and CloseLink ends it.
 */
#include "DdeClientConvU.h"

#include "Hourglass.h"
#include "ProgramStartU.h"

namespace workbench {

bool TDdeClientConv::SetLink(const std::string& service, const std::string& topic,
                             const enginelink::TWaitLimit& limit)
{
    const ui::Hourglass hourglass;
    return enginelink::OpenStartingEngine(FConversation, service, topic, limit);
}

bool TDdeClientConv::ExecuteMacro(const std::string& command)
{
    return FConversation.Execute(command, false);
}

void TDdeClientConv::CloseLink()
{
    FConversation.Close();
}

}  // namespace workbench
