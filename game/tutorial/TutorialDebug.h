#pragma once
// The tutorial's part of the state dump ("tutorial": the chain's stage, the intro's panel,
// the gameplay objective shown with the path of its button and of the element its frame
// points at) and its developer calls (tutorial.Report, tutorial.Press, tutorial.Begin).
// Scripts read where to click from here rather than from coordinates.

namespace TutorialDebug {
void Register();
}
