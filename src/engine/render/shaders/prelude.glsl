// What every shader is compiled after. The two blocks mirror those of batch_drawer.h and .cpp.

precision highp float;

layout(std140) uniform View {
    mat4 u_worldToClip;
    mat4 u_worldToShadow;  // To the shadow map's coordinates and depth, in 0..1.
    vec4 u_toSun;
    vec4 u_sunColor;
    vec4 u_skyColor;
    vec4 u_groundColor;
    vec4 u_fogColor;
    vec4 u_fogPlane;  // Its dot product with a point is 0 where the fog starts, and 1 where it ends.
    vec2 u_shadowTexel;
    float u_shadowStrength;
};

layout(std140) uniform Surface {
    vec4 u_color;
    vec3 u_emission;
    float u_saturation;
};

#ifdef VERTEX
#define VARYING out

layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 a_normalAndGlow;
layout(location = 4) in vec4 a_tint;
layout(location = 5) in mat3x4 a_toWorld;  // The rows of an affine matrix.

vec4 WorldPosition() {
    return vec4(vec4(a_position, 1.0) * a_toWorld, 1.0);
}

// The cofactors keep it upright on a surface that is scaled unevenly.
vec3 WorldNormal() {
    vec3 x = a_toWorld[0].xyz, y = a_toWorld[1].xyz, z = a_toWorld[2].xyz;
    vec3 normal = a_normalAndGlow.xyz * mat3(cross(y, z), cross(z, x), cross(x, y));
    return normalize(normal) * sign(dot(x, cross(y, z)));
}

// Of the vertex, the renderer and the material together, with straight alpha.
vec4 SurfaceColor() {
    return a_color * a_tint * u_color;
}

vec4 Premultiplied(vec4 color) {
    return vec4(color.rgb * color.a, color.a);
}

#else
#define VARYING in

uniform sampler2D u_texture;
uniform highp sampler2DShadow u_shadowMap;
layout(location = 0) out vec4 o_color;

vec4 Texel(vec2 uv) {
#ifdef TEXTURED
    return texture(u_texture, uv);
#else
    return vec4(1.0);
#endif
}

void Output(vec4 color) {
#ifdef MASKING
    if (color.a < 0.002) discard;
#endif
    o_color = color;
}
#endif

float Luminance(vec3 color) {
    return dot(color, vec3(0.299, 0.587, 0.114));
}
