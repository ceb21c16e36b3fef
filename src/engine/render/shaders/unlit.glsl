// shader: Unlit
// Neither light nor fog. The UI's shaders are this one under other names.

VARYING vec4 v_color;
VARYING vec2 v_uv;

#ifdef VERTEX
void main() {
    v_color = Premultiplied(SurfaceColor() + vec4(u_emission, 0.0));
    v_uv = a_uv;
    gl_Position = u_worldToClip * WorldPosition();
}
#else
void main() {
    vec4 color = v_color * Texel(v_uv);
#ifdef GREY
    color.rgb = vec3(Luminance(color.rgb));
#endif
    Output(color);
}
#endif
