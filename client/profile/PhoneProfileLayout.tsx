// The profile page below the tablet width: the identity header, then the cards in five titled sections.
import type { ReactNode, Ref } from 'react';
import { useTranslation } from 'react-i18next';
import { PuzzlePiece } from '@/components';
import { AvatarBadge, SectionTitle } from '@/design';
import type { SheetKey } from './identity';
import { PhoneIdentityHeader } from './PhoneIdentityHeader';
import { cardSpec, phoneCardLook, PHONE_TALL_CARD, SettingsCard, type CardKey } from './SettingsCard';

const GAP = 16;
/** The cards a tour may point at on this layout. */
const TOUR_TARGETS: ReadonlySet<CardKey> = new Set(['profile', 'account', 'learning', 'notification', 'theme', 'lookup', 'appLanguage']);

export interface PhoneProfileLayoutProps {
  initial: string;
  name: string;
  switchLabel: string;
  currentProfileCode?: string;
  unread: number;
  desktopShell: boolean;
  headerRef: Ref<HTMLDivElement>;
  register: (key: string) => (element: HTMLElement | null) => void;
  onOpen: (key: SheetKey) => void;
  onOpenDrawer: () => void;
  onSignOut: () => void;
  /** How many items the sign-out is waiting to send, or null. */
  signOutSending: number | null;
}

export function PhoneProfileLayout(props: PhoneProfileLayoutProps) {
  const { t, i18n } = useTranslation('profile');
  const card = (key: CardKey) => (
    <div key={key} ref={TOUR_TARGETS.has(key) ? props.register(key) : undefined} style={{ flex: 1, minWidth: 0 }}>
      <SettingsCard spec={cardSpec(key)} look={phoneCardLook(cardSpec(key))} onOpen={props.onOpen} />
    </div>
  );
  const row = (children: ReactNode) => <div style={{ display: 'flex', gap: GAP, alignItems: 'flex-start' }}>{children}</div>;
  const section = (titleKey: string, children: ReactNode) => (
    <section data-testid="phone-section" aria-label={t(titleKey)}>
      <SectionTitle title={t(titleKey)} locale={i18n.language} gapBelow={12} />
      <div style={{ display: 'flex', flexDirection: 'column', gap: GAP }}>{children}</div>
    </section>
  );

  return (
    <div data-testid="phone-profile" style={{ display: 'flex', flexDirection: 'column', gap: 24 }}>
      <PuzzlePiece index={0}>
        <div ref={props.headerRef} data-testid="phone-header-row" style={{ display: 'flex', alignItems: 'center', gap: 16 }}>
          <AvatarBadge
            letter={props.initial}
            badgeSize={80}
            fontSize={60}
            filter="engraved-text-100"
            relief="raised"
            notificationCount={props.unread}
            onNotificationPress={props.onOpenDrawer}
            accessibilityLabel={t('identity.avatarButton')}
          />
          <PhoneIdentityHeader
            name={props.name}
            switchLabel={props.switchLabel}
            currentProfileCode={props.currentProfileCode}
            onProfilesPress={() => props.onOpen('profiles')}
            onSignOutPress={props.onSignOut}
            signOutSending={props.signOutSending}
          />
        </div>
      </PuzzlePiece>
      <PuzzlePiece index={1}>
        {section('section.general', row([card('profile'), card('account')]))}
      </PuzzlePiece>
      <PuzzlePiece index={2}>
        {section('section.preferences',
          <>
            {row([
              card('learning'),
              <div key="column" style={{ flex: 1, minWidth: 0, height: PHONE_TALL_CARD, display: 'flex', flexDirection: 'column', gap: GAP }}>
                {card('notification')}
                {card('theme')}
              </div>,
            ])}
            {row([card('lookup'), card('appLanguage')])}
            {props.desktopShell ? row(card('desktop')) : null}
          </>,
        )}
      </PuzzlePiece>
      <PuzzlePiece index={3} style={{ display: 'flex', flexDirection: 'column', gap: 24 }}>
        {section('section.security', row([card('devices'), card('history')]))}
        {section('section.connections', row(card('capture')))}
      </PuzzlePiece>
      <PuzzlePiece index={4}>{section('section.feedback', row(card('feedback')))}</PuzzlePiece>
    </div>
  );
}
