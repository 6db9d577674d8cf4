import { PlaceholderScreen } from '@/shell/PlaceholderScreen';

export default function ProtectedPracticesRoute() {
  return <PlaceholderScreen route="(protected)/practices" />;
}
