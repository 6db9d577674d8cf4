import type { ReactNode } from 'react';
import { SheetTitle, typography, useTheme } from '@/design';

export interface SheetHeaderProps {
  title: string;
  blurb?: string;
  trailing?: ReactNode;
  inset: number;
}

export function SheetHeader({ title, blurb, trailing, inset }: SheetHeaderProps) {
  const theme = useTheme();
  const lowerRule = theme.scheme === 'dark' ? theme.colors.inkMuted : theme.colors.inkFaint;
  return (
    <div style={{ padding: `4px ${inset}px 0`, fontFamily: theme.fonts.base }}>
      <div style={{ display: 'flex', alignItems: 'center', gap: 10 }}>
        <SheetTitle
          role="heading"
          aria-level={2}
          style={{
            fontSize: typography.size.micro,
            fontWeight: 900,
            letterSpacing: 2.4,
            color: theme.colors.inkMuted,
            whiteSpace: 'nowrap',
            ...theme.emboss(),
          }}
        >
          {title}
        </SheetTitle>
        <span style={{ flex: 1, display: 'flex', flexDirection: 'column', gap: 1 }} aria-hidden>
          <span style={{ height: 1, backgroundColor: theme.colors.ink, opacity: 0.16 }} />
          <span style={{ height: 1, backgroundColor: lowerRule, opacity: 0.5 }} />
        </span>
        {trailing}
      </div>
      {blurb ? (
        <p style={{ margin: '8px 0 12px', fontSize: typography.size.caption, color: theme.colors.ink }}>{blurb}</p>
      ) : (
        <div style={{ height: 12 }} />
      )}
    </div>
  );
}
