/*
 * Makes the dialogue components known to the type registry.
 */
#include "dialogue/DialogueTypes.h"

#include "dialogue/MonologScr.h"
#include "dialogue/TutorialBubbleScr.h"
#include "dialogue/TutorialManagerScr.h"
#include "runtime/TypeRegistry.h"

namespace gh {

// Scene files find the components by these strings, so they must stay stable.
void registerDialogueTypes(TypeRegistry& registry) {
    registerType<MonologScr>(registry, "MonologScr");
    registerType<TutorialManagerScr>(registry, "TutorialManagerScr");
    registerType<TutorialBubbleScr>(registry, "TutorialBubbleScr");
}

} // namespace gh
