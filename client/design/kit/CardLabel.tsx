import type { CSSProperties } from 'react';
import { useTheme } from '../theme/ThemeProvider';
import { typography } from '../theme/tokens';
import { EngravedLabel } from './EngravedLabel';
import type { TextAnchor } from './EngravedText';

export interface CardLabelProps {
  text: string;
  fontSize?: number;
  color?: string;
  fontWeight?: string;
  letterSpacing?: number;
  opacity?: number;
  width?: number;
  align?: TextAnchor;
  minScale?: number;
  filterIdRef?: string;
  fontFamily?: string;
  style?: CSSProperties;
}

const ALIGN: Record<TextAnchor, CSSProperties['alignItems']> = { start: 'flex-start', middle: 'center', end: 'flex-end' };

export function CardLabel({
  text,
  fontSize = typography.size.caption,
  color,
  fontWeight = typography.weight.bold,
  letterSpacing = typography.tracking.normal,
  opacity,
  width,
  align = 'start',
  minScale = 0.6,
  filterIdRef = 'engraved-text-65',
  fontFamily,
  style,
}: CardLabelProps) {
  const theme = useTheme();
  return (
    <div style={{ display: 'flex', flexDirection: 'column', alignItems: ALIGN[align], minWidth: 0, ...style }}>
      <EngravedLabel
        text={text}
        fontSize={fontSize}
        color={color ?? theme.colors.ink}
        fontWeight={fontWeight}
        letterSpacing={letterSpacing}
        opacity={opacity}
        maxWidth={width}
        textAnchor={align}
        minScale={minScale}
        filterIdRef={filterIdRef}
        fontFamily={fontFamily}
      />
    </div>
  );
}

export interface InfoRowProps {
  label: string;
  value: string;
}

export function InfoRow({ label, value }: InfoRowProps) {
  return (
    <div style={{ paddingTop: 12, paddingBottom: 12 }}>
      <CardLabel text={label} fontSize={typography.size.caption} fontWeight={typography.weight.regular} opacity={0.3} />
      <CardLabel
        text={value}
        fontSize={typography.size.label}
        fontWeight={typography.weight.medium}
        style={{ marginTop: 2 }}
      />
    </div>
  );
}
