import type { CSSProperties, ReactNode } from 'react';
import { contentColumnStyle, Screen, TABLET_PAGE_TOP_PADDING, useTheme } from '@/design';
import { BrandHero } from './BrandHero';
import { HangmanWordmark } from './HangmanWordmark';
import { SignInCard } from './SignInCard';
import { SocialProviderButtons } from './SocialProviderButtons';
import { useLandscapeLayout } from './useLandscapeLayout';
import { useSignInCard, type SignInCardState } from './useSignInCard';
import { useTabletLandscapeLock } from './useTabletLandscapeLock';

const LANDSCAPE_COLUMN_MAX = 560;

function Providers({ card, variant }: { card: SignInCardState; variant: 'ladder' | 'row' }) {
  return <SocialProviderButtons disabled={card.disabled} onSelect={(alias) => void card.startWithProvider(alias)} variant={variant} />;
}

/** The narrow layout: the compact hero above the card, scrolling. */
function StackedLayout({ card, isTablet }: { card: SignInCardState; isTablet: boolean }) {
  const style: CSSProperties = {
    ...contentColumnStyle,
    flex: 1,
    overflowY: 'auto',
    boxSizing: 'border-box',
    padding: `${isTablet ? TABLET_PAGE_TOP_PADDING + 40 : 80}px ${isTablet ? 40 : 20}px 40px`,
    display: 'flex',
    flexDirection: 'column',
    gap: 28,
  };
  return (
    <div style={style} data-layout="stacked">
      <BrandHero compact />
      <SignInCard card={card} />
      <Providers card={card} variant="ladder" />
      {isTablet ? (
        <div style={{ display: 'flex', justifyContent: 'center', marginTop: 12 }}>
          <HangmanWordmark />
        </div>
      ) : null}
    </div>
  );
}

function LandscapeRow({ children }: { children: ReactNode }) {
  const theme = useTheme();
  return (
    <div data-layout="landscape" style={{ flex: 1, minHeight: 0, display: 'flex', flexDirection: 'row', background: theme.colors.background }}>
      {children}
    </div>
  );
}

function SignInPage({ form, testId }: { form: SignInCardState['form']; testId: string }) {
  useTabletLandscapeLock();
  const card = useSignInCard(form);
  const { landscape, isTablet } = useLandscapeLayout();

  let body: ReactNode;
  if (!landscape) {
    body = <StackedLayout card={card} isTablet={isTablet} />;
  } else if (form === 'login') {
    body = (
      <LandscapeRow>
        <BrandHero />
        <div style={{ flex: 1, minWidth: 0, overflowY: 'auto', padding: 40, display: 'flex', justifyContent: 'center' }}>
          <div
            style={{
              width: '100%',
              maxWidth: LANDSCAPE_COLUMN_MAX,
              margin: 'auto 0',
              display: 'flex',
              flexDirection: 'column',
              gap: 28,
            }}
          >
            <SignInCard card={card} maxWidth={LANDSCAPE_COLUMN_MAX} />
            <Providers card={card} variant="ladder" />
          </div>
        </div>
      </LandscapeRow>
    );
  } else {
    body = (
      <LandscapeRow>
        <BrandHero socialSlot={<Providers card={card} variant="row" />} />
        <div style={{ flex: 1, minWidth: 0, padding: 40, display: 'flex', alignItems: 'center', justifyContent: 'center' }}>
          <SignInCard card={card} maxWidth={LANDSCAPE_COLUMN_MAX} />
        </div>
      </LandscapeRow>
    );
  }
  return (
    <Screen data-testid={testId} edges={[]}>
      {body}
    </Screen>
  );
}

/** The route "(public)/login". */
export function LoginScreen() {
  return <SignInPage form="login" testId="login-screen" />;
}

/** The route "(public)/register". */
export function RegisterScreen() {
  return <SignInPage form="register" testId="register-screen" />;
}
