// shader: Lit
// Faces are flat, so all light is worked out for the vertices. A pixel only chooses between sun and shade.

VARYING vec4 v_shaded;
VARYING vec4 v_sunAndFog;
VARYING vec3 v_shadowPoint;
VARYING vec2 v_uv;

#ifdef VERTEX
void main() {
    vec4 position = WorldPosition();
    vec3 normal = WorldNormal();
    vec4 color = SurfaceColor();
    color.rgb = mix(vec3(Luminance(color.rgb)), color.rgb, u_saturation);

    float glow = a_normalAndGlow.w;
    vec3 ambient = mix(u_groundColor.rgb, u_skyColor.rgb, normal.y * 0.5 + 0.5);
    vec3 sun = u_sunColor.rgb * max(dot(normal, u_toSun.xyz), 0.0) * (1.0 - glow);
    vec3 inShade = mix(ambient, vec3(1.0), glow) + sun * (1.0 - u_shadowStrength);

    v_shaded = Premultiplied(vec4(color.rgb * inShade + u_emission, color.a));
    v_sunAndFog = vec4(color.rgb * color.a * sun * u_shadowStrength, dot(u_fogPlane, position));
    v_shadowPoint = (u_worldToShadow * position).xyz;
    v_uv = a_uv;
    gl_Position = u_worldToClip * position;
}
#else
float SunAt(vec2 texels) {
    return texture(u_shadowMap, v_shadowPoint + vec3(texels * u_shadowTexel, 0.0));
}

float Sunlight() {
#if defined(SOFT_SHADOWS)
    return (SunAt(vec2(-0.77, -0.21)) + SunAt(vec2(0.57, -0.57)) + SunAt(vec2(0.21, 0.77))) / 3.0;
#elif defined(SHADOWED)
    return SunAt(vec2(0.0));
#else
    return 1.0;
#endif
}

void main() {
    vec4 color = (v_shaded + vec4(v_sunAndFog.rgb * Sunlight(), 0.0)) * Texel(v_uv);
#ifdef FOGGED
    color.rgb = mix(color.rgb, u_fogColor.rgb * color.a, clamp(v_sunAndFog.w, 0.0, 1.0));
#endif
    Output(color);
}
#endif
