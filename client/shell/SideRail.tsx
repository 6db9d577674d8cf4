import { useRef, type CSSProperties } from 'react';
import { useTranslation } from 'react-i18next';
import { useLocation } from 'react-router';
import { radii, useRovingFocus, useTheme } from '@/design';
import { usePointerOverApp } from '@/desktop';
import { RAIL_WIDTH } from './tabGeometry';
import { TabIcon } from './TabIcon';
import { TABS } from './tabs';
import { BARE_BUTTON, useTabButton } from './useTabButton';

export interface SideRailProps {
  userInitial: string;
  autoHide?: boolean;
}

function RailColumn({ userInitial, autoHide }: Required<SideRailProps>) {
  const theme = useTheme();
  const { t } = useTranslation('common');
  const { pathname } = useLocation();
  const tabButton = useTabButton();
  const danger = theme.colors.danger;
  const onDanger = theme.inkOn(danger);
  const selectedFill: CSSProperties = { background: danger, ...theme.cardShadow(danger, 4) };
  // One Tab stop, the arrow keys, Home and End move between the tabs.
  const list = useRef<HTMLDivElement>(null);
  useRovingFocus(list, 'tab');

  return (
    <nav
      aria-label={t('appName')}
      data-testid="side-rail"
      data-auto-hide={autoHide}
      style={{
        width: RAIL_WIDTH,
        flexShrink: 0,
        height: '100%',
        boxSizing: 'border-box',
        paddingTop: 18,
        paddingBottom: 22,
        display: 'flex',
        flexDirection: 'column',
        alignItems: 'center',
        background: theme.colors.background,
        ...(autoHide
          ? { borderTopLeftRadius: radii.chip, borderBottomLeftRadius: radii.chip }
          : { borderRight: `0.5px solid ${theme.colors.borderFaint}` }),
      }}
    >
      <div
        aria-hidden
        style={{
          width: 72,
          height: 72,
          marginBottom: 16,
          display: 'flex',
          alignItems: 'center',
          justifyContent: 'center',
          fontFamily: theme.fonts.base,
          fontSize: 54,
          fontWeight: 900,
          lineHeight: '67.5px',
          color: theme.colors.ink,
          ...theme.emboss(),
        }}
      >
        {t('appName').charAt(0).toUpperCase()}
      </div>
      <div
        ref={list}
        role="tablist"
        aria-label={t('tabs.label')}
        aria-orientation="vertical"
        style={{ flex: 1, display: 'flex', flexDirection: 'column', alignItems: 'center', gap: 24 }}
      >
        {TABS.map((tab) => {
          const selected = pathname === tab.path;
          // Profile is a tab like the rest, drawn apart at the rail's foot as the learner's initial.
          if (tab.icon === 'profile') {
            return (
              <button
                key={tab.path}
                {...tabButton(tab, selected)}
                style={{
                  marginTop: 'auto',
                  width: 44,
                  height: 44,
                  flexShrink: 0,
                  borderRadius: 22,
                  padding: 0,
                  cursor: 'pointer',
                  fontFamily: theme.fonts.base,
                  fontWeight: 900,
                  fontSize: 22,
                  ...(selected
                    ? { ...selectedFill, border: 'none', color: onDanger }
                    : { background: 'transparent', border: `1px solid ${theme.colors.border}`, color: theme.colors.ink }),
                }}
              >
                {userInitial}
              </button>
            );
          }
          return (
            <button
              key={tab.path}
              {...tabButton(tab, selected)}
              style={{
                ...BARE_BUTTON,
                width: 56,
                height: 56,
                borderRadius: 28,
                ...(selected ? selectedFill : {}),
              }}
            >
              <TabIcon name={tab.icon} size={selected ? 30 : 25} color={selected ? onDanger : theme.colors.inkMuted} />
            </button>
          );
        })}
      </div>
    </nav>
  );
}

/** The tablet and desktop navigation; in its auto-hide form it slides in while the pointer is over the window. */
export function SideRail({ userInitial, autoHide = false }: SideRailProps) {
  const { isOverApp } = usePointerOverApp();
  if (!autoHide) return <RailColumn userInitial={userInitial} autoHide={false} />;
  return (
    <div style={{ width: RAIL_WIDTH, flexShrink: 0, height: '100%', position: 'relative', zIndex: 0 }}>
      <div
        style={{
          height: '100%',
          display: 'flex',
          transform: `translateX(${isOverApp ? 0 : RAIL_WIDTH}px)`,
          transition: 'transform 180ms ease-out',
        }}
      >
        <RailColumn userInitial={userInitial} autoHide />
      </div>
    </div>
  );
}
