#pragma once

// GLUT callbacks: input goes to the renderer's camera, window events to mainWindow.
// Called by GLUT on the main thread.
void Pkeyboard(unsigned char key, int x, int y);
void PkeyboardUp(unsigned char key, int x, int y);
void PspecialKeys(int key, int x, int y);
void PmouseClick(int button, int state, int x, int y);
void PmouseMotion(int x, int y);
void Pdisp();
void reshapeCallback(int width, int height);
void onClose();
