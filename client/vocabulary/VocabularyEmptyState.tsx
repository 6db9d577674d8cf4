import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { usePreferences } from '@/api/account';
import { HowToVideoModal, resolveSaveWordsMedia, useCardPress } from '@/components';
import { typography, useTheme, useThemeLayout, visuallyHidden } from '@/design';

const FRAME = { width: 320, height: 180, radius: 14, bezel: 6 };
const BADGE = 64;
const BADGE_ROOM = 38;

function firstLocaleRegion(): string | null {
  try {
    return new Intl.Locale(navigator.languages?.[0] ?? navigator.language).region ?? null;
  } catch {
    return null;
  }
}

/** What the words segment shows before the first saved word: the how-to video's poster, which plays it. */
export function VocabularyEmptyState() {
  const theme = useTheme();
  const { isTablet } = useThemeLayout();
  const { t } = useTranslation('vocabulary');
  const { data: preferences } = usePreferences();
  const press = useCardPress();
  const [playing, setPlaying] = useState(false);
  const [posterShown, setPosterShown] = useState(false);
  const media = resolveSaveWordsMedia(true, isTablet, preferences?.targetLanguage, firstLocaleRegion());
  const inner = FRAME.radius - FRAME.bezel;

  return (
    <>
      <button
        type="button"
        data-testid="vocabulary-empty"
        onClick={() => setPlaying(true)}
        onPointerDown={press.onPressIn}
        onPointerUp={press.onPressOut}
        onPointerLeave={press.onPressOut}
        style={{
          ...press.liftStyle({}),
          background: 'none',
          border: 'none',
          cursor: 'pointer',
          display: 'flex',
          flexDirection: 'column',
          alignItems: 'center',
          margin: '40px auto',
          padding: 0,
          fontFamily: theme.fonts.base,
          color: theme.colors.ink,
        }}
      >
        {/* Named by what it does, then by everything it shows, so a name spoken or read always matches the card. */}
        <span style={visuallyHidden}>{t('list.emptyA11y')}</span>
        <div style={{ position: 'relative', paddingBottom: BADGE_ROOM }}>
          <div
            style={{
              width: FRAME.width,
              height: FRAME.height,
              boxSizing: 'border-box',
              borderRadius: FRAME.radius,
              padding: FRAME.bezel,
              backgroundColor: theme.colors.backgroundSunken,
              border: `1px solid ${theme.colors.borderFaint}`,
              ...theme.cardShadow(theme.colors.shadow, 4),
            }}
          >
            <div style={{ position: 'relative', width: '100%', height: '100%', overflow: 'hidden', borderRadius: inner }}>
              <img
                src={media.posterUrl}
                alt=""
                onLoad={() => setPosterShown(true)}
                style={{ width: '100%', height: '100%', objectFit: 'cover', opacity: posterShown ? 1 : 0, transition: 'opacity 200ms' }}
              />
              <div style={{ position: 'absolute', inset: 0, backgroundColor: 'rgba(0, 0, 0, 0.24)' }} />
            </div>
          </div>
          <div
            style={{
              position: 'absolute',
              left: '50%',
              top: FRAME.height,
              transform: 'translate(-50%, -50%)',
              padding: 6,
              borderRadius: 999,
              backgroundColor: theme.colors.background,
            }}
          >
            <div style={{ width: BADGE, height: BADGE, borderRadius: BADGE / 2, backgroundColor: theme.colors.warning, display: 'flex', alignItems: 'center', justifyContent: 'center' }}>
              <svg width={22} height={24} viewBox="0 0 22 24" aria-hidden style={{ marginLeft: 4 }}>
                <path d="M0 0 L22 12 L0 24 Z" fill={theme.colors.inkInverse} />
              </svg>
            </div>
          </div>
        </div>
        <span style={{ marginTop: 8, color: theme.colors.warning, fontSize: typography.size.micro, fontWeight: typography.weight.black, letterSpacing: typography.tracking.widest }}>
          {t('list.emptyWatch')}
        </span>
        <span style={{ marginTop: 10, textAlign: 'center', fontSize: typography.size.title, fontWeight: typography.weight.bold }}>{t('list.empty')}</span>
        <span style={{ marginTop: 8, maxWidth: 280, textAlign: 'center', fontSize: typography.size.label, lineHeight: '20px', color: theme.colors.inkMuted }}>
          {t('list.emptyBody')}
        </span>
      </button>
      <HowToVideoModal visible={playing} onClose={() => setPlaying(false)} />
    </>
  );
}
