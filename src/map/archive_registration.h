#pragma once

// Start-up's share of the map archive layer. There is no outside control to register on this
// platform; what is left is the cleanup the registration once did: the scratch folders that
// earlier runs of Quorvel left in the temporary folder. Silent when all is well.
void RegisterArchiveControl();
