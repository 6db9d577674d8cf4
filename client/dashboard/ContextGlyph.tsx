import type { CSSProperties } from 'react';
import { Icon } from '@/design';
import { FALLBACK_CONTEXT_ICON, resolveContextIcon } from './contextIcon';
import { useContextGlyphs } from './useContextGlyphs';

interface ContextGlyphProps {
  code: string | null | undefined;
  size: number;
  color: string;
  opacity?: number;
  style?: CSSProperties;
}

/** A context tile's picture; its room stays empty while the glyph set is on its way. */
export function ContextGlyph({ code, size, color, opacity, style }: ContextGlyphProps) {
  const ready = useContextGlyphs();
  if (!ready) {
    return <span data-icon-pending aria-hidden style={{ display: 'inline-block', width: size, height: size, flexShrink: 0, ...style }} />;
  }
  return <Icon name={code ? resolveContextIcon(code) : FALLBACK_CONTEXT_ICON} solid size={size} color={color} opacity={opacity} style={style} />;
}
