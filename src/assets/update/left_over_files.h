#pragma once

/// Removes from the player's folders what writers that were killed and earlier builds left there for ever:
/// scratch files that no writer holds, partial downloads that the update in progress cannot go on with, and
/// the partial downloads of earlier builds, which were named after their target and ".download" and which no
/// build goes on with. A file that content may be is kept, and so is the partial download of a file that the
/// update in progress has still to fetch.
///
/// It lists the folders, and reads the manifests only for a partial download, so start-up runs it on the main
/// thread before anything is written there. Failures leave the files for the next start.
void RemoveLeftOverFiles();
