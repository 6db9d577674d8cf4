import { memo, useEffect, useSyncExternalStore, type CSSProperties } from 'react';
import { useTheme } from '../theme/ThemeProvider';
import { FILLABLE_GLYPHS, glyphSetVersion, loadLaterGlyphs, resolveIconGlyph, subscribeToGlyphs } from './iconTable';

export interface IconProps {
  name: string;
  size?: number;
  color?: string;
  /** The solid style: filled where the drawing allows it, a heavier line elsewhere. */
  solid?: boolean;
  opacity?: number;
  style?: CSSProperties;
  accessibilityLabel?: string;
}

// Rows and cards that render again with the same icon (a list that keeps its rows) skip it.
export const Icon = memo(function Icon({ name, size = 16, color, solid = false, opacity, style, accessibilityLabel }: IconProps) {
  const theme = useTheme();
  useSyncExternalStore(subscribeToGlyphs, glyphSetVersion, glyphSetVersion);
  const Glyph = resolveIconGlyph(name);
  useEffect(() => {
    if (!Glyph) loadLaterGlyphs().catch(() => undefined);
  }, [Glyph]);
  const ink = color ?? theme.colors.ink;
  if (!Glyph) {
    // Keeps the glyph's room while its drawing is fetched, so nothing moves when it arrives.
    return (
      <svg
        data-icon-pending={name}
        width={size}
        height={size}
        opacity={opacity}
        style={{ flexShrink: 0, ...style }}
        aria-hidden={accessibilityLabel ? undefined : true}
        aria-label={accessibilityLabel}
        role={accessibilityLabel ? 'img' : undefined}
      />
    );
  }
  const filled = solid && FILLABLE_GLYPHS.has(name);
  return (
    <Glyph
      data-icon={name}
      size={size}
      color={ink}
      fill={filled ? ink : 'none'}
      strokeWidth={solid ? 2.6 : 2}
      opacity={opacity}
      style={{ flexShrink: 0, ...style }}
      aria-hidden={accessibilityLabel ? undefined : true}
      aria-label={accessibilityLabel}
      role={accessibilityLabel ? 'img' : undefined}
    />
  );
});
