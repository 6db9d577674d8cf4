import type { CSSProperties, ReactNode } from 'react';
import { useTheme } from '@/design';

export interface StatCardProps {
  title: string;
  trailing?: ReactNode;
  style?: CSSProperties;
  testId?: string;
  children?: ReactNode;
}

/** The frame of the statistics cards: a raised surface with an engraved title row. */
export function StatCard({ title, trailing, style, testId, children }: StatCardProps) {
  const theme = useTheme();
  return (
    <section
      data-testid={testId}
      style={{
        ...theme.cardSurface(5),
        borderRadius: 16,
        padding: '14px 16px',
        display: 'flex',
        flexDirection: 'column',
        minWidth: 0,
        minHeight: 0,
        boxSizing: 'border-box',
        ...style,
      }}
    >
      <div style={{ display: 'flex', alignItems: 'center', gap: 10, marginBottom: 12 }}>
        <h2
          style={{
            margin: 0,
            flex: 1,
            minWidth: 0,
            fontFamily: theme.fonts.base,
            fontSize: 11,
            fontWeight: 900,
            letterSpacing: 2.6,
            color: theme.colors.inkMuted,
            whiteSpace: 'nowrap',
            overflow: 'hidden',
            textOverflow: 'ellipsis',
            ...theme.engrave(),
          }}
        >
          {title}
        </h2>
        {trailing}
      </div>
      {children}
    </section>
  );
}
