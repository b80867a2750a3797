/*
 * Hands the system's temporary folder to the scratch folder cleanup.
 */
#include "map/archive_registration.h"

#include "map/scratch_folder.h"

#include <QDir>

void RegisterArchiveControl()
{
    RemoveLeftoverScratchFolders(QDir::tempPath());
}
