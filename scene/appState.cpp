#include "scene/appState.h"

namespace bh {

AppState appState;

}  // namespace bh
