// The message box and the network-error panel, hidden, on a canvas above
// every panel of the scene. Any scene that shows messages or calls for the
// network builds them once:
//
//   BuildMessagePanels();
//   MessageBox::ShowMessage("No video available.Come back tomorrow.");
#pragma once

void BuildMessagePanels();
