import { ProfileScreen } from '@/profile';

export default function ProtectedProfileRoute() {
  return <ProfileScreen />;
}
