// shader: Shadow Caster
// Writes depth alone.

void main() {
#ifdef VERTEX
    gl_Position = u_worldToClip * WorldPosition();
#endif
}
