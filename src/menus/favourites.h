// The menu program's favourites list, which the start choice resets: the
// file is the editor's program path in lower case with its first ".exe"
// turned into ".zmr".
#pragma once

#include "platform/text.h"

namespace zl {

// The favourites file for a program path ("\program files\zelmor\zlmcfg.zmr").
Text FavouritesFile(TextView programPath);

// Deletes the favourites file of the editor's program path (a missing file
// is not an error) and posts the favourites notice to the menu program.
void ResetFavourites();

}  // namespace zl
